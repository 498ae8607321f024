// The costume collection as the game ships it, over a stand-in stage, with fixture avatar rows:
// paging, the three kinds of cell and the silhouettes, wearing, the detail window and the unlock
// by video; and the paged scroll view it is built on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Const.h"
#include "game/data/GameDataManager.h"
#include "game/data/LocalCacheManager.h"
#include "game/data/MelvraStorageManager.h"
#include "game/data/Records.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/flow/TransitionManager.h"
#include "game/lang/LanguageTool.h"
#include "game/meta/AvatarDetail.h"
#include "game/meta/AvatarDialogManager.h"
#include "game/meta/AvatarNode.h"
#include "game/meta/GetAvatarDialogManager.h"
#include "game/ui/GaugeX.h"
#include "game/ui/PageScrollRect.h"
#include "game/ui/UITip.h"
#include "tests/game/meta/AdTestWorld.h"

namespace {

using AC = AcquisitionCondition;

// The stage the collection opens over: it records what it is asked.
class StandInStage : public StageController {
public:
    // Ids in the order the dialog dressed the climber, so a test can prove both which costume was
    // put on and that nothing else was.
    std::vector<int> worn;
    int gacha = 0;
    void ChangeAvatar(const AvatarData& a, bool) override { worn.push_back(a.id); }
    void OnTransitionGacha() override { ++gacha; }
};

// One fixture line of the costume sheet. The trailing defaults let a row name only what its
// condition needs: {1, AC::Default} is complete, and a gacha row leaves value at 0 and gives a
// ratio.
struct Row {
    int id;
    AC condition;
    // The threshold of a counted condition: with StageClear and 10, nine cleared stages read as
    // 9/10 in the detail window.
    int value = 0;
    // Matters for gacha rows, where a larger ratio is the commoner costume and sorts earlier.
    float ratio = 0;
    bool silhouette = false;
};

// Installs the rows as the whole costume sheet and gives the dialog a stage to report to. Anything
// a test puts in the player's record has to come after construction, because the constructor
// unloads that record, and before Open(), so that the cells are built from it.
struct CollectionWorld : meta_test::AdTestWorld {
    StandInStage* stage = nullptr;

    explicit CollectionWorld(const std::vector<Row>& rows, const std::string& fill = "fill")
        : AdTestWorld(fill) {
        // Cache, storage and record are static and outlive a world, so they are emptied first.
        // Otherwise costumes owned in an earlier test or loop pass would show up here.
        LocalCacheManager::Clear();
        MelvraStorageManager::Reset();
        GameDataManager::Unload();
        RecordList sheet;
        for (const Row& r : rows) {
            auto a = std::make_shared<AvatarData>();
            a->id = r.id;
            // Name and template repeat every 16 ids, so a sheet can be longer than the set of
            // templates: id 16 gives 116 and id 17 starts again at 101.
            a->nameId = 100 + (r.id - 1) % 16 + 1;
            // The number is padded to two digits: id 9 becomes Avatar09, id 16 Avatar16 and id 20
            // wraps to Avatar04.
            a->templateName = "Avatar" + std::string((r.id - 1) % 16 + 1 < 10 ? "0" : "") +
                              std::to_string((r.id - 1) % 16 + 1);
            a->acquisitionCondition = static_cast<int>(r.condition);
            a->value = r.value;
            a->ratio = r.ratio;
            a->silhouette = r.silhouette;
            sheet.push_back(a);
        }
        // Replaces the sheet's entry outright, so the list holds these rows and no others.
        SpreadsheetDataManager::Instance()->dataDictionary[Const::AvatarDataSheet] = sheet;
        stage = engine::GameObject::Create("Stage")->AddComponent<StandInStage>();
    }
    ~CollectionWorld() {
        // This body runs before the base destructor, so the statics are cleared while the engine
        // world still exists.
        LocalCacheManager::Clear();
        GameDataManager::Unload();
        MelvraStorageManager::Reset();
    }

    AvatarDialogManager& Open() {
        AvatarDialogManager::ShowDialog(stage, [] {});
        // The dialog arrives some frames after the request, so its presence is polled instead of
        // assumed.
        EXPECT_TRUE(StepUntil([&] { return world.FindObjectOfType<AvatarDialogManager>() != nullptr; }, 10));
        Step(2);  // the jump to the page waits a frame
        return *world.FindObjectOfType<AvatarDialogManager>();
    }
    AvatarNode& Node(AvatarDialogManager& d, int id) {
        // Entries of Nodes() may be null and are skipped. For an unknown id the failure is
        // recorded and the first cell is returned, just so that the caller still has a reference
        // to work with.
        for (auto& n : d.Nodes())
            if (n && n->Id() == id) return *n;
        ADD_FAILURE() << "no cell for avatar " << id;
        return *d.Nodes().front();
    }
    GetAvatarDialogManager* Offer() { return world.FindObjectOfType<GetAvatarDialogManager>(); }
};

// Gives the record costume `id` (owned and new), as a gacha draw or a video would.
void Own(int id) {
    // Only the id is filled in, which is enough for the record to know the costume again;
    // HasAvatar is asked in the same way further down.
    AvatarData a;
    a.id = id;
    GameDataManager::GameData().AddAvatar(a);
}

// `count` gacha rows after the default one.
std::vector<Row> Rows(int count) {
    // The count includes the default costume: Rows(20) gives ids 1 to 20. All gacha rows share one
    // ratio, so the ratio does not reorder them.
    std::vector<Row> rows{{1, AC::Default}};
    for (int i = 2; i <= count; ++i) rows.push_back({i, AC::Gacha, 0, 10});
    return rows;
}

// Counts children by their own active flag, so hidden spares are left out, while children of a
// hidden parent still count.
int ActiveChildren(engine::Transform* t) {
    int n = 0;
    for (auto* c : t->children()) n += c->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

// Conditions come in the order default, stage clear, play days, gacha, not available. Within stage
// clear, 4 (value 5) precedes 3 (value 20). Within gacha, 5 (ratio 30) precedes 2 and 7, which tie
// at 5 and stay in sheet order.
TEST(AvatarCollection, SortsByConditionThenValueThenTheCommonerGachaFirst) {
    CollectionWorld w({{1, AC::Default},
                       {2, AC::Gacha, 0, 5},
                       {3, AC::StageClear, 20},
                       {4, AC::StageClear, 5},
                       {5, AC::Gacha, 0, 30},
                       {6, AC::PlayDays, 3},
                       {7, AC::Gacha, 0, 5},
                       {8, AC::NotAvailable}});
    std::vector<int> ids;
    // The sorted list is static and reads the sheet, so no dialog has to be opened.
    for (auto& a : AvatarDialogManager::SortedAvatarList()) ids.push_back(a->id);
    EXPECT_EQ(ids, (std::vector<int>{1, 4, 3, 6, 5, 2, 7, 8}));
}

TEST(AvatarCollection, PagesOfSixteenWithAPartialLastPageAndDotsFromTwoPages) {
    struct Case {
        int rows, pages, lastPageCells, dots;
    } cases[] = {{16, 1, 16, 0}, {17, 2, 1, 2}, {32, 2, 16, 2}, {33, 3, 1, 3}};
    // Sixteen cells fill a page: 17 rows make two pages with one cell on the last, 33 make three.
    // A single page shows no dots at all, so 16 rows expect 0 and not 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // A new world per case, because the sheet is installed by the constructor.
        CollectionWorld w(Rows(c.rows));
        AvatarDialogManager& d = w.Open();
        EXPECT_EQ(d.MaxPage(), c.pages);
        EXPECT_EQ(static_cast<int>(d.Nodes().size()), c.rows) << "every row has a cell";
        EXPECT_EQ(ActiveChildren(d.listContent.get()), c.pages);
        EXPECT_EQ(ActiveChildren(d.listContent->children().back()), c.lastPageCells);
        EXPECT_EQ(ActiveChildren(d.pageIconContent.get()), c.dots);
    }
}

TEST(AvatarCollection, OpensOnTheNewestCostumesPage) {
    CollectionWorld w(Rows(20));
    // Costume 18 is the eighteenth in the list, index 17, and 17 / 16 = 1 puts it on the second
    // page. Without a new costume there would be no reason to leave page 0.
    Own(18);
    AvatarDialogManager& d = w.Open();
    EXPECT_EQ(d.LastPage(), 1);
    EXPECT_EQ(d.listPageScrollRect->PageIndex(), 1);
}

TEST(AvatarCollection, TheThreeKindsOfCellAndBlackSilhouettesThatKeepTheirAlpha) {
    CollectionWorld w({{1, AC::Default},
                       {2, AC::StageClear, 5},
                       {3, AC::StageClear, 10, 0, true},
                       {4, AC::Gacha, 0, 10, true}});
    GameData& data = GameDataManager::GameData();
    data.stage = 6;  // five stages cleared: costume 2's condition is met
    // Costume 4 has the silhouette flag too, but owning it must be enough to show it in colour.
    Own(4);
    AvatarDialogManager& d = w.Open();
    struct Case {
        int id;
        AvatarNode::Kind kind;
        bool lock, ad, silhouette;
    } cases[] = {{1, AvatarNode::Kind::Owned, false, false, false},
                 {2, AvatarNode::Kind::Unlockable, false, true, false},
                 {3, AvatarNode::Kind::Locked, true, false, true},
                 {4, AvatarNode::Kind::Owned, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        AvatarNode& node = w.Node(d, c.id);
        EXPECT_EQ(node.NodeKind(), c.kind);
        EXPECT_EQ(node.lockObject->activeSelf(), c.lock);
        EXPECT_EQ(node.adIcon->activeSelf(), c.ad);
        EXPECT_EQ(node.silhouetteIcon->activeSelf(), c.silhouette);
        // Only costume 4 was added through Own, which marks it new; the default costume is owned
        // without the badge.
        EXPECT_EQ(node.newObject->activeSelf(), c.id == 4);
        // The icon's own badge keeps its colour; everything below it is black for a locked secret.
        engine::GameObject* icon = node.iconPivot->GetChild(0)->gameObject();
        auto images = icon->GetComponentsInChildren<engine::Image>(true);
        EXPECT_NE(icon->GetComponent<engine::Image>()->color.r, 0.0f);
        // Starts true and falls at the first coloured picture, so the cells in colour must have at
        // least one picture below the icon that is not black.
        bool black = true;
        for (auto* image : images)
            if (image->gameObject() != icon)
                black = black && image->color.r == 0 && image->color.g == 0 && image->color.b == 0;
        EXPECT_EQ(black, c.silhouette);
    }
    // Each blackened picture keeps the alpha it has in a fresh copy of the icon.
    engine::GameObject* secret = w.Node(d, 3).iconPivot->GetChild(0)->gameObject();
    engine::GameObject* fresh = engine::Instantiate(w.Node(d, 3).Avatar()->GetIconTemplate());
    auto blackened = secret->GetComponentsInChildren<engine::Image>(true);
    auto original = fresh->GetComponentsInChildren<engine::Image>(true);
    // Pictures are compared by index, so equal counts are required before the loop may read both
    // lists.
    ASSERT_EQ(blackened.size(), original.size());
    for (size_t i = 0; i < blackened.size(); ++i) EXPECT_EQ(blackened[i]->color.a, original[i]->color.a);
}

TEST(AvatarCollection, WearingAnOwnedCostumeDressesTheClimberAndIsSaved) {
    CollectionWorld w(Rows(3));
    Own(2);
    AvatarDialogManager& d = w.Open();
    EXPECT_TRUE(w.Node(d, 1).selectObject->activeSelf());
    // Press runs the button's action directly, and the results are checked without a frame in
    // between.
    w.Node(d, 2).button->Press();
    EXPECT_EQ(w.stage->worn, std::vector<int>{2});
    EXPECT_FALSE(w.Node(d, 1).selectObject->activeSelf());
    EXPECT_TRUE(w.Node(d, 2).selectObject->activeSelf());
    EXPECT_FALSE(w.Node(d, 2).newObject->activeSelf()) << "worn once, no longer new";
    // Dropping the record from memory forces the next GameData() to load it, so the checks below
    // see what was saved and not what was merely set.
    GameDataManager::Unload();
    EXPECT_EQ(GameDataManager::GameData().avatarId, 2);
    EXPECT_TRUE(GameDataManager::GameData().newAvatarIdList.empty());
}

TEST(AvatarCollection, TheDetailWindowHoldsTheNeighboursAndTheBackKeyReturnsToTheList) {
    // Five unowned stage-clear costumes; at stage 10 nine stages are cleared.
    CollectionWorld w({{1, AC::Default},
                       {2, AC::StageClear, 10, 0, true},
                       {3, AC::StageClear, 20},
                       {4, AC::StageClear, 30},
                       {5, AC::StageClear, 40},
                       {6, AC::StageClear, 50}});
    GameDataManager::GameData().stage = 10;
    AvatarDialogManager& d = w.Open();
    struct Case {
        int id, pages, current;
    } cases[] = {{2, 2, 0}, {4, 3, 1}, {6, 2, 1}};
    // The window holds the costume and its unowned neighbours. Costume 2 has none before it, as 1
    // is owned, so it gets two pages and index 0; 4 sits between 3 and 5 at index 1; 6 is the
    // last, with 5 before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        w.Node(d, c.id).button->Press();
        w.Step();
        EXPECT_FALSE(d.listPageScrollRect->gameObject()->activeSelf());
        EXPECT_EQ(ActiveChildren(d.detailContent.get()), c.pages);
        EXPECT_EQ(d.detailPageScrollRect->PageIndex(), c.current);
        EXPECT_EQ(d.DetailAvatar()->id, c.id);
        w.Key(engine::KeyCode::Escape);
        w.Step();
        EXPECT_TRUE(d.listPageScrollRect->gameObject()->activeSelf())
            << "the back key closes the detail only";
        EXPECT_TRUE(w.world.FindObjectOfType<AvatarDialogManager>());
    }
    // The secret at stage 10: "？？？", 9/10, the gauge at 0.9, no video yet.
    w.Node(d, 2).button->Press();
    w.StepSeconds(0.6f);
    // Child 0 is costume 2's own page, because its window starts with it.
    AvatarDetail* page = d.detailContent->GetChild(0)->gameObject()->GetComponent<AvatarDetail>();
    EXPECT_EQ(page->nameText->text, "？？？");
    EXPECT_EQ(page->progressText->text, "9/10");
    EXPECT_NEAR(page->progressGauge->Percentage(), 0.9f, 1e-4);
    EXPECT_FALSE(page->adButton->gameObject()->activeSelf());
    EXPECT_TRUE(page->silhouetteIcon->activeSelf());
    // Paging on opens the next costume's window around it.
    d.detailPageScrollRect->ChangePage(1);
    w.StepSeconds(0.5f);
    EXPECT_EQ(d.DetailAvatar()->id, 3);
    EXPECT_EQ(ActiveChildren(d.detailContent.get()), 3);
}

TEST(AvatarCollection, UnlockByVideoOwnsAndWearsOnlyAWatchedVideo) {
    struct Case {
        const char* fill;
        bool owned;
        bool offerStays;  // no video loaded: the tip, and the offer waits
    } cases[] = {{"fill", true, false}, {"failshow", false, false}, {"nofill", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        CollectionWorld w({{1, AC::Default}, {2, AC::StageClear, 5}}, c.fill);
        // Stage 6 means five cleared, exactly the value costume 2 asks for, so pressing its cell
        // offers the video.
        GameDataManager::GameData().stage = 6;
        w.StepSeconds(0.3f);  // the stand-in loads its video
        AvatarDialogManager& d = w.Open();
        w.Node(d, 2).button->Press();
        ASSERT_TRUE(w.StepUntil([&] { return w.Offer() != nullptr; }, 10));
        w.Step();
        w.Offer()->OnYes();
        if (c.offerStays) {
            // Thirty frames give a wrongly closing offer time to vanish before it is checked.
            w.Step(30);
            EXPECT_TRUE(w.Offer() && !w.Offer()->isHiding);
            UITip* tip = w.world.FindObjectOfType<UITip>();
            ASSERT_TRUE(tip);
            EXPECT_TRUE(tip->isShow);
            EXPECT_EQ(tip->Text_tip->text, LanguageTool::GetLanguageValue("ADError"));
            // No video was played, so the checks on closing and on the saved record below do not
            // apply.
            continue;
        }
        // The back key is deaf while the video plays.
        w.Key(engine::KeyCode::Escape);
        w.Step();
        EXPECT_TRUE(w.Offer()) << "the back key did not close the offer during the video";
        // The long limit leaves room for the video to play or fail; in both cases the offer must
        // go away by itself.
        ASSERT_TRUE(w.StepUntil([&] { return w.Offer() == nullptr; }, 600));
        w.Step(2);
        // Read back from the save, so the costume, the video count and the worn id must all have
        // been stored.
        GameDataManager::Unload();
        const GameData& data = GameDataManager::GameData();
        AvatarData unlocked;
        unlocked.id = 2;
        EXPECT_EQ(data.HasAvatar(unlocked), c.owned);
        EXPECT_EQ(data.adCount, c.owned ? 1 : 0);
        EXPECT_EQ(data.avatarId, c.owned ? 2 : 1);
        EXPECT_EQ(w.stage->worn, c.owned ? std::vector<int>{2} : std::vector<int>{});
    }
}

TEST(PageScrollRect, ChangePageClampsSlidesAndTellsTheEndOnceAnImmediateJumpTellsNobody) {
    CollectionWorld w(Rows(40));
    AvatarDialogManager& d = w.Open();
    PageScrollRect& pages = *d.listPageScrollRect;
    std::vector<int> told;
    pages.onPageChanged.AddListener([&](int p) { told.push_back(p); });
    // Forty rows make pages of 16, 16 and 8, so the last index is 2 and the request for 7 is
    // clamped to it. The index changes with the call, the listeners hear of it after the slide.
    pages.ChangePage(7);
    EXPECT_EQ(pages.PageIndex(), 2);
    EXPECT_TRUE(told.empty()) << "only when the slide ends";
    w.StepSeconds(0.6f);
    EXPECT_EQ(told, std::vector<int>{2});
    // Page n is shown by moving the content n page widths to the left.
    EXPECT_FLOAT_EQ(pages.content->anchoredPosition().x, -2 * pages.PageWidth());
    pages.ChangePage(2);
    // Jumps while page 2 is the current one; the list of told pages must stay as it was, although
    // the index goes from 2 to 0.
    pages.ImmediateChangePage(0);
    w.Step();
    EXPECT_EQ(told, std::vector<int>{2});
    EXPECT_FLOAT_EQ(pages.content->anchoredPosition().x, 0);
    // A short flick that stays on the page turns one page in its direction.
    engine::PointerEventData flick;
    flick.position = {300, 700};
    // A negative x is a movement to the left, which brings in the next page: from 0 to 1. The
    // content itself has not moved, so the flick alone decides.
    flick.delta = {-6, 0};
    pages.OnEndDrag(flick);
    EXPECT_EQ(pages.PageIndex(), 1);
}

}  // namespace
