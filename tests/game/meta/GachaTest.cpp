// The gacha screen, loaded from the game's own scene over the meta fixtures' service object and
// the shipped sheets: prices and video amounts, the cool-down countdown on the wall clock, the
// cut rule, a whole draw with the finger, the completed display, leaving during a draw, and a
// broken row or cool-down in the data.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "engine/anim/PlayableDirector.h"
#include "engine/core/GameObject.h"
#include "engine/host/Host.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Const.h"
#include "game/data/DateTimeBinary.h"
#include "game/data/GameDataManager.h"
#include "game/data/LocalCacheManager.h"
#include "game/data/MelvraStorageManager.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/meta/GachaManager.h"
#include "tests/game/meta/AdTestWorld.h"
#include "util/WaitTimeline.h"

namespace {

using namespace std::chrono_literals;

// Plays the gacha screen from outside: the fixture loads the scene, feeds it touches and moves a
// wall clock of its own, then reads texts and visibility back. Tests write the player's record
// through Record() before Open(), so the scene starts from the state they want. A draw runs in
// three stages: DrawToTheCut taps the button and steps to the wait, Swipe gives the cutting
// gesture, and Run plays the rest. The screen reads the clock through the host, so changing now
// alone passes time without a frame.
struct GachaWorld : meta_test::AdTestWorld {
    std::chrono::system_clock::time_point now = std::chrono::sys_days(std::chrono::year(2024) / 5 / 1);
    GachaManager* gacha = nullptr;

    GachaWorld() {
        // The lambda holds this and reads now at each call, so a test moves the clock just by
        // changing the member. The fixed start date keeps the cool-down tests independent of the
        // day they run on.
        engine::Host::SetClock([this] { return now; });
        // The gacha replaces the loaded scenes; the game's event system lives on the service object.
        engine::DontDestroyOnLoad(world.Find("EventSystem"));
        // Storage and record are reached through static calls, so what an earlier test left there
        // could still be in place. Both are dropped before the first Record() of this world.
        MelvraStorageManager::Reset();
        GameDataManager::Unload();
    }
    ~GachaWorld() {
        // The clock goes first because its lambda points at this object, which is about to end.
        engine::Host::SetClock({});
        GameDataManager::Unload();
        MelvraStorageManager::Reset();
    }

    GameData& Record() { return GameDataManager::GameData(); }
    // Asking for the rows also loads the sheet, which the broken-row test relies on before it adds
    // a row of its own.
    std::vector<std::shared_ptr<AvatarData>> Rows() {
        return SpreadsheetDataManager::Instance()->GetBaseDataList<AvatarData>(Const::AvatarDataSheet);
    }
    void Open() {
        LoadScene("Gacha");
        Step();
        gacha = world.FindObjectOfType<GachaManager>();
        ASSERT_NE(gacha, nullptr);
    }
    // Frames whose wall clock moves with the game clock, as on a device.
    void Run(float seconds) {
        // Rounded and not cut off, since a float quotient for one frame can come out just under 1
        // and would then run no frame at all. With a frameDelta of 1/60, Run(2) makes 120 frames.
        for (int f = 0; f < static_cast<int>(std::lround(seconds / frameDelta)); ++f) {
            // The clock moves before the step, so the frame already sees its new time. The cast is
            // explicit because float seconds don't convert to the clock's whole ticks by
            // themselves.
            now += std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::duration<float>(frameDelta));
            Step();
        }
    }
    std::string Text(const char* path) { return world.Find(path)->GetComponent<engine::Text>()->GetText(); }
    std::string Countdown() { return gacha->adRewardRemainingTimeText->GetText(); }
    // An object that can't be found counts as not shown, the same as an inactive one, so tests
    // needn't tell the two apart.
    bool Shown(const char* path) { return world.Find(path) && world.Find(path)->activeInHierarchy(); }
    // The button is on only when both signs agree: it takes taps and its countdown is gone.
    bool AdButtonOn() { return gacha->adRewardButton->interactable && !Shown("Canvas/AdButton/Countdown"); }
    void Swipe(engine::Vector2 from, engine::Vector2 to) {
        Press(from);
        Step();
        // The finger travels in four equal moves, one a frame, and the last lands on the release
        // point. From x 600 to x 100 it passes 475, 350, 225 and 100.
        for (int i = 1; i <= 4; ++i) {
            world.QueueInput(
                {engine::InputEvent::Kind::Move, from + (to - from) * (static_cast<float>(i) / 4)});
            Step();
        }
        Release(to);
        Step();
    }
    // Draws with the button and steps to the cut wait.
    void DrawToTheCut() {
        TapOn("Canvas/DrawButton");
        ASSERT_TRUE(StepUntil([&] { return gacha->IsWaitingForCut(); }, 200));
    }
};

TEST(Gacha, PriceAndVideoAmountFollowTheCounts) {
    // Costs and amounts are compared as displayed text, so 1,030 also checks the thousands
    // separator. The first two rows differ only in the draws made and both show +70, while the
    // later ones raise the videos watched as well.
    struct Case {
        int gachaCount, adCount;
        const char* cost;
        const char* reward;
    } cases[] = {{0, 0, "30", "+70"},   {1, 0, "60", "+70"},   {2, 1, "150", "+90"},
                 {3, 2, "300", "+110"}, {4, 3, "510", "+220"}, {5, 9, "1,030", "+300"}};
    for (const Case& c : cases) {
        GachaWorld w;
        w.Record().gachaCount = c.gachaCount;
        w.Record().adCount = c.adCount;
        w.Open();
        EXPECT_EQ(w.Text("Canvas/DrawButton/Cost"), c.cost) << c.gachaCount;
        EXPECT_EQ(w.Text("Canvas/AdButton/Amount"), c.reward) << c.gachaCount << ", " << c.adCount;
        // A fresh record has 0 coins, below even the first price of 30.
        EXPECT_FALSE(w.gacha->gachaButton->interactable) << "no coins";
    }
}

TEST(Gacha, AfterAVideoTheButtonCountsDownOnTheWallClockBackgroundIncluded) {
    GachaWorld w;
    w.Open();
    // The reward is called directly, without a video. With no video watched before it pays 70, and
    // the offer then moves on to +90, the amount the price table has for one video.
    w.gacha->ShowAdSuccess();
    EXPECT_EQ(w.Record().coin, 70);
    EXPECT_EQ(w.Text("Canvas/AdReward/Amount"), "+70");
    EXPECT_TRUE(w.Shown("Canvas/AdReward"));
    EXPECT_EQ(w.Text("Canvas/AdButton/Amount"), "+90");
    EXPECT_FALSE(w.AdButtonOn());
    EXPECT_EQ(w.Countdown(), "05");
    std::vector<std::string> seen{"05"};
    // 400 frames are about 6.7 seconds, enough for the five-second cool-down, and they end the
    // loop if the button never returns. A text is noted only when it changes and while the
    // countdown is on screen, so one left in the hidden label doesn't count.
    for (int i = 0; i < 400 && !w.AdButtonOn(); ++i) {
        w.Run(1.0f / 60);
        std::string t = w.Countdown();
        if (w.Shown("Canvas/AdButton/Countdown") && t != seen.back()) seen.push_back(t);
    }
    // The last second reads 01 and the button comes back without a 00.
    EXPECT_EQ(seen, (std::vector<std::string>{"05", "04", "03", "02", "01"}));
    EXPECT_TRUE(w.AdButtonOn());

    // A second reward, then three seconds in the background: the game clock stood still.
    w.gacha->ShowAdSuccess();
    w.world.SendApplicationPause(true);
    // Only the wall clock moves here. A countdown summed from frame times would still stand at 05,
    // while one taken from the clock gives 5 - 3 = 2.
    w.now += 3s;
    w.world.SendApplicationPause(false);
    w.Step();
    EXPECT_EQ(w.Countdown(), "02");
    w.world.SendApplicationPause(true);
    // Now 8 seconds have passed since the reward, more than the cool-down, so the time left must
    // end at none and not turn negative.
    w.now += 5s;
    w.world.SendApplicationPause(false);
    w.Step();
    EXPECT_TRUE(w.AdButtonOn());
}

TEST(Gacha, ABrokenCoolDownTimeReadsAsNone) {
    // The second value is a well-formed time, but far ahead of the clock's 2024. Taken at its word
    // it would lock the button for over 175 years.
    for (int64_t stored : {int64_t{-1}, DateTimeBinary::ToBinary(std::chrono::system_clock::time_point(
                                            std::chrono::sys_days(std::chrono::year(2200) / 1 / 1)))}) {
        GachaWorld w;
        w.Record().lastAdRewardTimeList[static_cast<size_t>(AdRewardType::GachaCoin)] = stored;
        w.Open();
        EXPECT_TRUE(w.AdButtonOn()) << stored;
    }
}

TEST(Gacha, OnlyALongEnoughSwipeToTheRightCuts) {
    // The least length is 0.3 * 750 = 225, so the 300-long swipes pass it and 0.29 * 750 = 217.5
    // falls short.
    const float width = 750, minLength = 0.3f * width;
    // Gives the end of a swipe that starts at (100, 600), the start used for all cases below. For
    // 20 degrees and 300 it is about (381.9, 702.6).
    auto at = [](float degrees, float length) {
        float r = degrees * 3.14159265f / 180;
        return engine::Vector2{100 + length * std::cos(r), 600 + length * std::sin(r)};
    };
    // Rows that test direction are all 300 long, so length can't be what rejects them. The
    // 20-degree limit itself still cuts; the end points come from float sines, so the angle worked
    // back from them may be a hair off 20.
    struct Case {
        engine::Vector2 to;
        bool cuts;
        const char* what;
    } cases[] = {
        {{400, 600}, true, "40 % to the right"},
        {{-200, 600}, false, "right to left"},
        {{100 + 0.29f * width, 600}, false, "29 %"},
        {at(20, 300), true, "exactly 20 degrees up"},
        {at(-20, 300), true, "exactly 20 degrees down"},
        {at(21, 300), false, "21 degrees"},
        {{100, 900}, false, "straight up"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GachaManager::IsCut({100, 600}, c.to, minLength, 20), c.cuts) << c.what;
}

TEST(Gacha, ADrawPaysSavesWaitsForTheCutAndShowsTheOutfit) {
    GachaWorld w;
    w.Record().coin = 100;
    w.Open();
    ASSERT_TRUE(w.gacha->gachaButton->interactable);
    w.DrawToTheCut();
    // All this is checked while the animation still waits for the finger, so the price (100 - 30 =
    // 70), the count and the outfit must be booked before the cut.
    const GameData& saved = w.Record();
    EXPECT_EQ(saved.coin, 70);
    EXPECT_EQ(saved.gachaCount, 1);
    ASSERT_TRUE(w.gacha->DrawnAvatar());
    int drawn = w.gacha->DrawnAvatar()->id;
    EXPECT_EQ(saved.avatarId, drawn) << "worn at once";
    EXPECT_TRUE(saved.newAvatarIdList.empty()) << "wearing it clears the new mark";
    EXPECT_EQ(w.gacha->DrawnAvatar()->AcquisitionCondition(), AcquisitionCondition::Gacha);
    EXPECT_FALSE(w.Shown("Canvas/DrawButton"));
    EXPECT_FALSE(w.Shown("Canvas/Header/BackButton"));

    auto* director = w.gacha->playableDirector.get();
    w.Swipe({600, 600}, {100, 600});  // the wrong way
    EXPECT_TRUE(w.Shown("Canvas/CutHint"));
    w.Swipe({100, 600}, {300, 600});  // too short (0.27 of the width)
    w.Run(2);
    EXPECT_TRUE(w.gacha->IsWaitingForCut());
    EXPECT_LT(director->time(), 3.0) << "the wait loops";
    // 400 to the right and 40 up: about 402 long against the 225 needed, and under 6 degrees off
    // level.
    w.Swipe({100, 600}, {500, 640});
    EXPECT_FALSE(w.gacha->IsWaitingForCut());
    // The few frames of a swipe can't play the timeline from below 3.0 to 5.0, so the cut makes it
    // jump ahead.
    EXPECT_GE(director->time(), 5.0);
    EXPECT_FALSE(w.gacha->waitTimeline->Trigger()) << "the loop let go once and closed again";
    w.Run(3);
    EXPECT_FALSE(director->isPlaying());
    EXPECT_TRUE(w.Shown("Canvas/DrawButton"));
    EXPECT_TRUE(w.Shown("Canvas/Header/BackButton"));
    EXPECT_EQ(w.Text("Canvas/NameBanner/Name"), w.gacha->DrawnAvatar()->Name());
    EXPECT_EQ(w.gacha->avatarPivot->children().size(), 1u) << "the new outfit stays on show";
    EXPECT_EQ(w.Text("Canvas/DrawButton/Cost"), "60");

    GameDataManager::Unload();  // what was stored, not what is in memory
    // The record is asked for again because saved refers to the one from before the unload.
    EXPECT_EQ(w.Record().coin, 70);
    EXPECT_EQ(w.Record().avatarId, drawn);
}

TEST(Gacha, TheLastDrawLeavesTheCompletedDisplay) {
    GachaWorld w;
    std::shared_ptr<AvatarData> last;
    for (auto& row : w.Rows())
        if (row->AcquisitionCondition() == AcquisitionCondition::Gacha) {
            // Each gacha row is added once the next one turns up, so all but the last are owned.
            // With rows A, B and C, A and B are added and C is left, which makes the draw's
            // outcome certain whatever the odds.
            if (last) w.Record().AddAvatar(*last);
            last = row;
        }
    ASSERT_TRUE(last);
    w.Record().coin = 5000;
    w.Open();
    EXPECT_FALSE(w.Shown("Canvas/Complete"));
    w.DrawToTheCut();
    EXPECT_EQ(w.gacha->DrawnAvatar()->id, last->id);
    w.Swipe({100, 600}, {500, 600});
    w.Run(3);
    EXPECT_TRUE(w.Shown("Canvas/Complete"));
    EXPECT_FALSE(w.Shown("Canvas/DrawButton"));
    EXPECT_FALSE(w.Shown("Canvas/AdButton"));
    EXPECT_FALSE(w.Shown("Machine"));
    EXPECT_TRUE(w.Shown("Canvas/Header/BackButton"));
}

TEST(Gacha, TheBackKeyDuringADrawLeavesAndKeepsThePaidDraw) {
    GachaWorld w;
    // Exactly the first price, so a paid draw leaves 0 and a refund on leaving would show as 30.
    w.Record().coin = 30;
    w.Open();
    w.DrawToTheCut();
    int drawn = w.gacha->DrawnAvatar()->id;
    // The back button is hidden during a draw, but the key must still work.
    w.Key(engine::KeyCode::Escape);
    ASSERT_TRUE(w.StepUntil([&] { return w.world.Find("MainStandIn") != nullptr; }, 30));
    EXPECT_EQ(w.world.FindObjectOfType<GachaManager>(), nullptr);
    EXPECT_EQ(w.BackStackSize(), 0u);
    GameDataManager::Unload();
    EXPECT_EQ(w.Record().coin, 0);
    EXPECT_EQ(w.Record().avatarId, drawn);
}

TEST(Gacha, TheBackControlLeavesThroughTheBackStack) {
    GachaWorld w;
    w.Open();
    // Opening the screen puts one entry on the back stack. Leaving must take it off again; a way
    // out that went round the stack would leave it at 1.
    EXPECT_EQ(w.BackStackSize(), 1u);
    w.TapOn("Canvas/Header/BackButton");
    ASSERT_TRUE(w.StepUntil([&] { return w.world.Find("MainStandIn") != nullptr; }, 30));
    EXPECT_EQ(w.BackStackSize(), 0u);
}

TEST(Gacha, ARowWithoutItsModelIsNamedAndNeverDrawn) {
    GachaWorld w;
    w.Rows();  // loaded, so that the row below joins the shipped ones
    // A reference to the loaded list itself, so the added row is in the sheet the screen reads
    // when it opens.
    auto& rows = SpreadsheetDataManager::Instance()->dataDictionary[Const::AvatarDataSheet];
    AvatarData broken;
    broken.id = 99;
    broken.templateName = "Avatar99";
    broken.acquisitionCondition = static_cast<int>(AcquisitionCondition::Gacha);
    // If rows are weighed by ratio, a share this large would win nearly every draw, so getting
    // another outfit shows the row was left out and not just missed by luck.
    broken.ratio = 1e6f;
    rows.push_back(std::make_shared<AvatarData>(broken));
    w.Record().coin = 30;
    w.Open();
    EXPECT_TRUE(w.LoggedContaining("AvatarData row id 99 (Avatar99)"));
    w.DrawToTheCut();
    EXPECT_NE(w.gacha->DrawnAvatar()->id, 99);
    // Takes the row out again so that it doesn't stay in the sheet. The list holds base pointers,
    // hence the cast to reach the id.
    std::erase_if(rows, [](auto& r) { return std::static_pointer_cast<AvatarData>(r)->id == 99; });
}

// Found by the content fuzzer: the shipped gacha scene built where no sheets were loaded.
TEST(Gacha, WithoutTheSheetsTheSceneFailsNamingWhatIsMissing) {
    // The plain engine world, without the service object that the other tests' fixture brings.
    engine::test::TestWorld w;
    // Loading and the first step are both inside the try, so the error may come from either. A
    // plain throw check would pass on any runtime error; here the message must name the missing
    // manager.
    try {
        w.LoadScene("Gacha");
        w.Step();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no SpreadsheetDataManager"), std::string::npos) << e.what();
    }
}

}  // namespace
