// A fail and the continue offer: when it is made, and the whole way through the test
// advertisements.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/climb/Girl.h"
#include "game/climb/RadishManager.h"
#include "game/climb/StageProgress.h"
#include "game/data/GameDataManager.h"
#include "game/data/MelvraStorageManager.h"
#include "game/meta/ContinueDialogManager.h"
#include "tests/game/stage/StageTestWorld.h"

namespace {

using stage_test::StageTestWorld;

// Fails the climber and follows what comes next: the continue offer or the fail screen, then the
// outcome of each answer. Dialog gives the open offer or null and FailScreen tells whether the
// other one is up, so both can be polled while stepping. The offer sets the time scale to 0, and
// accepting, refusing or closing the video early must each set it running again. FailPastTheMark
// does the shared part up to the open offer, and the tests of the answers carry on from there.
ContinueDialogManager* Dialog(StageTestWorld& w) { return w.world.FindObjectOfType<ContinueDialogManager>(); }
bool FailScreen(StageTestWorld& w) { return w.world.Find("Canvas/Fail") != nullptr; }

TEST(ContinueOffer, MadeOneSecondAfterARootHitFromThirtyFivePercentOn) {
    // The first two rows sit on either side of the mark: 0.34 gets no offer and 0.35 does. The
    // last has progress enough, so the switch alone holds the offer back.
    struct Case {
        float progress;
        bool switchOn;
        bool offered;
    } cases[] = {{0.34f, true, false}, {0.35f, true, true}, {0.8f, true, true}, {0.8f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << (c.switchOn ? "" : " with the testers' switch off"));
        StageTestWorld w;
        // Stored before the stage loads. The other rows write nothing and rely on the switch being
        // on by default.
        if (!c.switchOn)
            MelvraStorageManager::Save(MelvraStorageFilename::Settings_Data,
                                       GameManager::DebugContinueCheckTag, false);
        w.LoadMain(1);
        w.game->OnBeginStage();
        w.Step(10);
        w.girl->IsTutorialStop = true;  // holds the progress bar where it is put
        w.game->stageProgress->UpdateProgress(c.progress);
        ASSERT_TRUE(w.HitRootAndFail());
        EXPECT_EQ(w.game->Failure(), FailType::RadishRootHit);
        EXPECT_EQ(FailScreen(w), !c.offered) << "without an offer the fail screen comes at once";
        // 0.9 and then 0.2 seconds straddle the one-second delay: at 0.9 time must still run, at
        // 1.1 the offer must have stopped it.
        w.StepSeconds(0.9f);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
        w.StepSeconds(0.2f);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.offered ? 0 : 1) << "the offer pauses the stage";
        // A few more frames for the dialog to appear after the pause.
        w.Step(3);
        EXPECT_EQ(Dialog(w) != nullptr, c.offered);
        EXPECT_FALSE(FailScreen(w) && c.offered);
        // The time scale is set through a static call, so it is put back by hand and the next row
        // doesn't start paused.
        engine::Time::SetTimeScale(1);
    }
}

// Climbs past 35 %, hits a root, and waits for the offer.
void FailPastTheMark(StageTestWorld& w) {
    w.LoadMain(1);
    w.game->climbingSpeed = 8;
    w.game->OnBeginStage();
    // A little beyond the 35 % mark, so the hit is sure to earn an offer.
    ASSERT_TRUE(w.ClimbTo(0.4f));
    w.HitRoot();
    ASSERT_TRUE(w.StepUntil([&] { return Dialog(w) != nullptr; }, 120));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
}

TEST(ContinueOffer, AcceptedAndWatchedTheClimbGoesOnAndASecondHitIsFinal) {
    StageTestWorld w;
    w.StartAds();
    // A failed ASSERT in a helper returns from the helper alone. The wrapper ends the test as
    // well, before Dialog(w) could be used while null.
    ASSERT_NO_FATAL_FAILURE(FailPastTheMark(w));
    const float height = w.girl->PositionY();
    Dialog(w)->OnYes();
    ASSERT_TRUE(w.StepUntil([&] { return w.game->CurrentState() == GameState::Continue; }, 300))
        << "the test video runs on real time while the stage is paused";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(GameDataManager::GameData().adCount, 1);
    EXPECT_FALSE(w.girl->IsFailed());
    EXPECT_TRUE(w.game->IsTapping()) << "she clings until the finger is next released";
    EXPECT_EQ(w.world.Find("RootTip"), nullptr) << "the root beside her was cleared";
    EXPECT_FALSE(FailScreen(w));
    w.Step(30);
    EXPECT_FLOAT_EQ(w.girl->PositionY(), height);
    // Press and release are queued together and both arrive in the steps below. The release ends
    // the cling that the continue began with, and she climbs.
    w.Press(StageTestWorld::Field);
    w.Release(StageTestWorld::Field);
    w.Step(30);
    const float progress = w.game->stageProgress->Progress();
    w.Step(30);
    EXPECT_GT(w.game->stageProgress->Progress(), progress) << "climbing on";

    // Her progress is still above the mark, so this hit would earn an offer if the continue
    // weren't already used.
    ASSERT_TRUE(w.HitRootAndFail());
    EXPECT_TRUE(FailScreen(w)) << "no second continue";
    // Longer than the one-second delay, so a second offer would have appeared by now.
    w.StepSeconds(1.5f);
    EXPECT_EQ(Dialog(w), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    const auto umeng = StageTestWorld::EventNames("umeng");
    EXPECT_EQ(std::count(umeng.begin(), umeng.end(), "stage_start"), 2)
        << "at the climb and after the continue";
    for (const char* name :
         {"rv_ad_button_show", "ad_button_click", "isready_rv_success", "rv_ad_show", "ivrv_ad_show"})
        EXPECT_NE(std::find(umeng.begin(), umeng.end(), name), umeng.end()) << name;
}

TEST(ContinueOffer, RefusedOrNotWatchedTheStageFailsAndTimeRunsAgain) {
    for (const char* way : {"refused", "closed early"}) {
        SCOPED_TRACE(way);
        const bool refused = std::string(way) == "refused";
        // The advertisements' behaviour is chosen when the world is built. Refusing plays no
        // video; the other way accepts, but the video closes before its reward, so neither may
        // raise adCount.
        StageTestWorld w(refused ? "fill" : "closeearly");
        w.StartAds();
        ASSERT_NO_FATAL_FAILURE(FailPastTheMark(w));
        if (refused)
            Dialog(w)->OnNo();
        else
            Dialog(w)->OnYes();
        ASSERT_TRUE(w.StepUntil([&] { return FailScreen(w); }, 300));
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
        EXPECT_EQ(w.game->CurrentState(), GameState::Fail);
        EXPECT_EQ(GameDataManager::GameData().adCount, 0);
        // A further second shows that nothing brings the climb back after the fail.
        w.Step(60);
        EXPECT_EQ(w.game->CurrentState(), GameState::Fail) << "final";
    }
}

}  // namespace
