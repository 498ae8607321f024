// The testers' options: the debug panel's three options and the debug scene as the game ships
// it, with typed numbers, over the real services.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/host/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "game/data/Const.h"
#include "game/data/GameDataManager.h"
#include "game/data/MelvraStorageManager.h"
#include "game/data/Records.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/debug/DebugOptionManager.h"
#include "game/debug/DebugPanelOptions.h"
#include "game/flow/InitializeAppSettings.h"
#include "tests/support/TestWorld.h"

namespace {

// A world over the real content folders with no stored preferences or loaded record. The clearing
// comes before Initialize, so that the settings start from that empty state, and one step then
// lets the world run a first frame.
struct DebugWorld : engine::test::TestWorld {
    DebugWorld() {
        engine::Resources::SetRoots({RADISH_GENERATED_CONTENT_DIR, RADISH_CONTENT_DIR});
        engine::PlayerPrefs::DeleteAll();
        MelvraStorageManager::Reset();
        GameDataManager::Unload();
        InitializeAppSettings::Initialize();
        Step();
    }
    // Runs before the base world is torn down, and drops the record and storage state, which are
    // static and would otherwise outlast this world.
    ~DebugWorld() {
        GameDataManager::Unload();
        MelvraStorageManager::Reset();
    }

    // The manager belongs to the loaded scene, so it has to be looked up again once the scene is
    // left or loaded anew.
    DebugOptionManager& OpenScene() {
        LoadScene("DebugOption");
        return *world.Find("DebugOption")->GetComponent<DebugOptionManager>();
    }
    // The whole text goes in as one event, and the step lets the focused field take it before the
    // caller checks.
    void Type(const std::string& text) {
        engine::InputEvent e{engine::InputEvent::Kind::Text};
        e.hasPosition = false;
        e.text = text;
        world.QueueInput(e);
        Step();
    }
    void Backspace() {
        engine::InputEvent e{engine::InputEvent::Kind::Key};
        e.key = engine::KeyCode::Backspace;
        // A press and then a release, both handled in the one step below.
        e.value = true;
        world.QueueInput(e);
        e.value = false;
        world.QueueInput(e);
        Step();
    }
    // The saved record, read back from storage.
    GameData Saved() {
        // Unloading first forces a read from storage. Changes that were not saved are lost by
        // this, so a test calls it after its checks on the record in memory.
        GameDataManager::Unload();
        return GameDataManager::GameData();
    }
};

TEST(DebugPanelOptions, TheAdSwitchStoresNoADAndReadsBack) {
    DebugWorld w;
    DebugPanelOptions& options = DebugPanelOptions::Current();
    EXPECT_TRUE(options.adSwitch()) << "ads are on by default";
    for (bool on : {false, true, false}) {
        options.SetAdSwitch(on);
        // The stored preference is the opposite of the switch: ads off is 1 and ads on is 0. The
        // fallback of -1 would show that nothing was stored.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(DebugPanelOptions::NoADKey, -1), on ? 0 : 1);
        // Reads the preferences file again, so a value set only in memory would not pass.
        engine::PlayerPrefs::Reload();
        EXPECT_EQ(options.adSwitch(), on) << "read back from the stored preference";
    }
}

TEST(DebugPanelOptions, StageZeroOrLessIsIgnoredAndCoinsAreSaved) {
    DebugWorld w;
    DebugPanelOptions& options = DebugPanelOptions::Current();
    std::vector<std::string> changed;
    // The handler refers to the local list above, while the options object outlives this test, so
    // it is detached at the end.
    auto token = options.propertyChanged.Attach([&](const std::string& name) { changed.push_back(name); });
    options.SetStage(7);
    for (int ignored : {0, -3}) options.SetStage(ignored);
    EXPECT_EQ(w.Saved().stage, 7);
    options.SetCoin(1234);
    EXPECT_EQ(w.Saved().coin, 1234);
    // One name for each accepted change: 7 and 1234 are announced, the ignored 0 and -3 are not.
    EXPECT_EQ(changed, (std::vector<std::string>{DebugPanelOptions::StageName, DebugPanelOptions::CoinName}));
    options.propertyChanged.Detach(token);
}

TEST(DebugOptionScene, BackClampsTheTypedNumbersAndLeavesForMain) {
    // A typed 0 ends as stage 1 and -5 as 0 coins, while numbers in range are saved as typed. The
    // last case shows that a stage that is no number does not keep the coins from being saved.
    struct Case {
        std::string stage, coin;
        int savedStage, savedCoin;
    };
    // The record starts at stage 1 with 0 coins; "abc" is set from code, so that it is no number.
    for (const Case& c : {Case{"0", "-5", 1, 0}, Case{"42", "900", 42, 900}, Case{"abc", "12", 1, 12}}) {
        DebugWorld w;
        DebugOptionManager& manager = w.OpenScene();
        manager.stageInputField->SetTextWithoutNotify(c.stage);
        manager.coinInputField->SetTextWithoutNotify(c.coin);
        manager.backButton->Press();
        // The scene change takes some frames, so the world is stepped up to 60 times until Main is
        // there.
        EXPECT_TRUE(w.StepUntil([&] { return w.world.GetSceneByName("Main") != nullptr; }, 60)) << c.stage;
        GameData saved = w.Saved();
        EXPECT_EQ(saved.stage, c.savedStage) << c.stage;
        EXPECT_EQ(saved.coin, c.savedCoin) << c.coin;
        EXPECT_GT(saved.lastPlayTime, 0);
    }
}

TEST(DebugOptionScene, TypedDigitsBackspaceAndNonDigitsInANumberField) {
    DebugWorld w;
    // Has to be set before the scene opens, since the field is filled from the record at that
    // point.
    GameDataManager::GameData().stage = 3;
    DebugOptionManager& manager = w.OpenScene();
    engine::InputField& stage = *manager.stageInputField;
    EXPECT_EQ(stage.text(), "3") << "filled from the record";
    w.Type("5");
    EXPECT_EQ(stage.text(), "3") << "not focused: typing goes nowhere";

    stage.OnSelect();
    w.Type("7");
    EXPECT_EQ(stage.text(), "37");
    // The minus is refused here because the field already holds "37"; below, in an empty field, it
    // is taken.
    w.Type("x-.");
    EXPECT_EQ(stage.text(), "37") << "no digits: the field is unchanged";
    w.Backspace();
    w.Backspace();
    w.Backspace();  // past the start
    EXPECT_EQ(stage.text(), "");
    w.Type("-");
    EXPECT_EQ(stage.text(), "-") << "a leading minus";
    w.Type("-");
    EXPECT_EQ(stage.text(), "-") << "only one, at the start";
}

TEST(DebugOptionScene, ResetAvatarKeepsTheDefaultAndReleaseGrantsEveryAvatar) {
    DebugWorld w;
    DebugOptionManager& manager = w.OpenScene();
    manager.releaseAvatarButton->Press();
    // Both buttons change this record in memory, so the same reference shows the result of each.
    GameData& data = GameDataManager::GameData();
    const size_t sheetRows =
        SpreadsheetDataManager::Instance()->GetBaseDataList<AvatarData>(Const::AvatarDataSheet).size();
    // With a single row, the reset below would have nothing to remove and would prove nothing.
    ASSERT_GT(sheetRows, 1u);
    EXPECT_EQ(data.avatarIdList.size(), sheetRows) << "every avatar of the sheet";
    EXPECT_EQ(data.avatarIdList.front(), 1) << "the default stays first";
    manager.resetAvatarButton->Press();
    EXPECT_EQ(data.avatarIdList, (std::vector<int32_t>{1}));
    EXPECT_EQ(data.avatarId, 1);
    EXPECT_TRUE(data.newAvatarIdList.empty()) << "no new mark on an avatar not owned";
}

TEST(DebugOptionScene, ResetMakesANewRecordWithoutSavingIt) {
    DebugWorld w;
    GameDataManager::GameData().stage = 9;
    // Puts stage 9 in storage, so that a reset that saved would be noticed at the end.
    GameDataManager::SaveGameData();
    DebugOptionManager& manager = w.OpenScene();
    manager.resetButton->Press();
    w.Step(3);
    EXPECT_EQ(GameDataManager::GameData().stage, 1);
    ASSERT_NE(w.world.Find("DebugOption"), nullptr) << "the scene again";
    // Looked up anew, because the reset loads the scene again and the earlier manager goes with
    // the old one.
    EXPECT_EQ(w.world.Find("DebugOption")->GetComponent<DebugOptionManager>()->stageInputField->text(), "1");
    // Comes last because it throws away the new record in memory to read the stored one.
    EXPECT_EQ(w.Saved().stage, 9) << "nothing written";
}

}  // namespace
