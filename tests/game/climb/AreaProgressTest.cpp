/*
 * Builds a progress map of ten markers in code and checks which number, picture and marks each
 * marker shows for a given stage. The fixture fills the avatar sheet and the markers but leaves
 * the map inactive. A test then either calls Initialize with a stage, or activates the map's
 * object so that it takes the stage from the save record. Describe turns a marker into one line of
 * text, so a whole block is compared as a list of strings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/climb/AreaProgressManager.h"
#include "game/data/Const.h"
#include "game/data/GameDataManager.h"
#include "game/data/Records.h"
#include "game/data/SpreadsheetDataManager.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::test::TestWorld;

// The child starts inactive, which is the state the marks need. The marker objects and their
// labels are switched on again by the caller.
GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform());
    go->SetActive(false);
    return go;
}

// Ten markers as the main screen's map holds them, their marks hidden, and the avatar sheet
// with stage-clear avatars at stages 5, 10 and 20 (and a gacha avatar that must not count).
struct AreaMapWorld : TestWorld {
    // Three separate sprites with nothing in them, told apart by identity alone, so Describe can
    // tell which one a marker holds. A marker still holding plainSprite adds no picture to its
    // line.
    std::shared_ptr<engine::Sprite> currentSprite = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> clearedSprite = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> plainSprite = std::make_shared<engine::Sprite>();
    AreaProgressManager* map = nullptr;

    AreaMapWorld() {
        auto* sheets = GameObject::Create("Sheets")->AddComponent<SpreadsheetDataManager>();
        RecordList rows;
        // Each entry is an id, an acquisition condition and a value. Condition 2 is the one that
        // counts as a stage clear, with the value as the stage, so the row {4, 4, 12} must not put
        // a reward on stage 12.
        for (auto [id, condition, value] :
             {std::tuple{1, 1, 0}, {2, 2, 5}, {3, 2, 10}, {4, 4, 12}, {5, 2, 20}}) {
            auto row = std::make_shared<AvatarData>();
            row->id = id;
            row->acquisitionCondition = condition;
            row->value = value;
            rows.push_back(row);
        }
        sheets->dataDictionary[Const::AvatarDataSheet] = rows;

        GameObject* root = GameObject::Create("AreaProgress");
        // Kept inactive while it is filled: activating it makes the map set itself from the save
        // record, which needs nodeArray to be complete.
        root->SetActive(false);
        map = root->AddComponent<AreaProgressManager>();
        for (int i = 0; i < 10; ++i) {
            GameObject* go = Child(root, "Node" + std::to_string(i));
            go->SetActive(true);
            go->AddComponent<engine::RectTransform>();
            auto* node = go->AddComponent<AreaProgressNode>();
            node->currentSprite = currentSprite;
            node->clearedSprite = clearedSprite;
            node->nodeImage = go->AddComponent<engine::Image>();
            node->nodeImage->sprite = plainSprite;
            GameObject* label = Child(go, "Text");
            label->SetActive(true);
            node->text = label->AddComponent<engine::Text>();
            node->currentObject = Child(go, "Current");
            node->checkIcon = Child(go, "Check");
            node->rewardIcon = Child(go, "Reward");
            map->nodeArray.push_back(node);
        }
    }

    AreaProgressNode& Node(int i) { return *map->nodeArray[static_cast<size_t>(i)]; }

    // One marker in a line: its number (or "-" when hidden), then the pictures and marks shown.
    std::string Describe(int i) {
        // activeSelf reads each object's own flag. With Initialize called directly the root is
        // never activated, so a check that included the parents would report every marker as
        // hidden.
        AreaProgressNode& n = Node(i);
        std::string s = n.text->gameObject()->activeSelf() ? n.text->text : "-";
        if (n.nodeImage->sprite == currentSprite) s += " current-picture";
        if (n.nodeImage->sprite == clearedSprite) s += " cleared-picture";
        if (n.currentObject->activeSelf()) s += " marker";
        if (n.checkIcon->activeSelf()) s += " tick";
        if (n.rewardIcon->activeSelf()) s += " reward";
        return s;
    }
};

TEST(AreaProgress, ShowsTheBlockOfTenStagesHoldingTheCurrentOne) {
    struct Case {
        int stage;
        std::vector<std::string> nodes;
    };
    // A cleared marker carries no reward, so stage 5 loses its own once the player is past it,
    // while a current stage such as 10 keeps it.
    const std::string done = "- cleared-picture tick";
    // Stage 10 is the last of the block 1 to 10 and does not open the next one; 11 is the first of
    // 11 to 20.
    const Case cases[] = {
        {1, {"1 current-picture marker", "2", "3", "4", "5 reward", "6", "7", "8", "9", "10 reward"}},
        {10, {done, done, done, done, done, done, done, done, done, "10 current-picture marker reward"}},
        {11, {"11 current-picture marker", "12", "13", "14", "15", "16", "17", "18", "19", "20 reward"}},
        {6, {done, done, done, done, done, "6 current-picture marker", "7", "8", "9", "10 reward"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        // A new world for each case, so marks set for one stage cannot carry over into the next.
        AreaMapWorld w;
        w.map->Initialize(c.stage);
        std::vector<std::string> seen;
        for (int i = 0; i < 10; ++i) seen.push_back(w.Describe(i));
        EXPECT_EQ(seen, c.nodes);
    }
}

TEST(AreaProgress, TheMapIsSetFromTheSaveRecordWhenCreated) {
    AreaMapWorld w;
    GameDataManager::ResetData();
    // The stage must be in the record before the object is activated, since that is when the map
    // reads it. Stage 12 falls in the block 11 to 20, so marker 1 is the current one and marker 0,
    // stage 11, is cleared.
    GameDataManager::GameData().stage = 12;
    w.map->gameObject()->SetActive(true);
    EXPECT_EQ(w.Describe(1), "12 current-picture marker");
    EXPECT_EQ(w.Describe(0), "- cleared-picture tick");
}

}  // namespace
