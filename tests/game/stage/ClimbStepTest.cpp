// The stage's per-frame step: the touch, the climber's moves and the radish's scroll.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/climb/CameraPivot.h"
#include "game/climb/Girl.h"
#include "game/climb/RadishManager.h"
#include "game/climb/StageProgress.h"
#include "game/data/Const.h"
#include "game/data/LocalCacheManager.h"
#include "tests/game/stage/StageTestWorld.h"

namespace {

using stage_test::StageTestWorld;

// Runs the stage a known number of frames at a time and compares heights, scroll and angles with
// figures worked out from the speeds, at 60 frames a second. LoadMain brings up the title,
// OnBeginStage starts the climb, and a queued touch takes effect in the step after it. Her climb
// is split in two: she rises herself up to the scroll height, and from there the radish scrolls
// instead. Tests therefore look at her height, at the scroll or at both, depending on how far she
// has come. The last two tests check what loading a stage puts on screen.
float Height(const Girl& girl) { return girl.PositionY(); }
// Without an animator she is in no state, so the answer is false and nothing is dereferenced.
bool InState(const Girl& girl, const char* state) {
    return girl.animator && girl.animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

TEST(ClimbStep, TheStartControlBeginsTheClimbAndTheClimberRisesToTheScrollHeight) {
    StageTestWorld w;
    w.LoadMain(1);
    const float ground = Height(*w.girl);
    EXPECT_FLOAT_EQ(w.game->StartHeight(), ground);
    w.Step(30);
    EXPECT_FLOAT_EQ(Height(*w.girl), ground) << "nothing moves on the title screen";
    w.game->OnBeginStage();
    EXPECT_EQ(w.game->CurrentState(), GameState::Climb);
    EXPECT_TRUE(w.girl->IsClimbing());
    // 60 frames are one second. The scroll height is 5 units above the ground, so after 2 units
    // she still has 3 to go and the radish must not have moved.
    w.Step(60);
    EXPECT_NEAR(Height(*w.girl), ground + 2, 0.05f) << "2 units a second below the scroll height";
    EXPECT_FLOAT_EQ(w.radish->TotalScroll(), 0);
    w.Step(120);
    EXPECT_FLOAT_EQ(Height(*w.girl), w.game->radishScrollHeight) << "she stays at the scroll height";
    EXPECT_NEAR(w.radish->TotalScroll(), 6 - 5, 0.05f) << "the radish takes the rest: 6 units climbed in 3 s";
    EXPECT_FLOAT_EQ(w.girl->transform()->position().x, -3) << "hands on the straight edge";
    // Progress: the distance climbed over the way from the ground to the goal (48 + 6).
    EXPECT_NEAR(w.game->stageProgress->Progress(), 6.0f / 54.0f, 0.002f);
}

TEST(ClimbStep, HoldingClingsAndReleasingClimbsOnATouchOnTheUIIsNoCling) {
    StageTestWorld w;
    w.LoadMain(1);
    w.game->OnBeginStage();
    w.Step(10);
    w.Press(StageTestWorld::Field);
    w.Step();
    EXPECT_TRUE(w.game->IsTapping());
    EXPECT_FALSE(w.girl->IsClimbing());
    // Taken after the frame that saw the press, so the twenty frames that follow must add nothing
    // to it.
    const float held = Height(*w.girl);
    w.Step(20);
    EXPECT_FLOAT_EQ(Height(*w.girl), held) << "a clinging climber stays put";
    EXPECT_TRUE(InState(*w.girl, "Hold"));
    w.Release(StageTestWorld::Field);
    w.Step();
    EXPECT_FALSE(w.game->IsTapping());
    EXPECT_TRUE(w.girl->IsClimbing());
    EXPECT_GT(Height(*w.girl), held);

    w.Press(StageTestWorld::OnButton);
    w.Step();
    EXPECT_FALSE(w.game->IsTapping()) << "the UI took the touch";
    EXPECT_TRUE(w.girl->IsClimbing());
    w.Release(StageTestWorld::OnButton);
    w.Step();
}

TEST(ClimbStep, APressAndAReleaseInOneFrameClingThenClimbInThatFrame) {
    StageTestWorld w;
    w.LoadMain(1);
    w.game->OnBeginStage();
    w.Step(10);
    const float before = Height(*w.girl);
    // This helper steps the frame itself, so both events fall into one frame and the checks follow
    // directly. Were the press to win, she would stay at the old height; one frame's climb is 2 /
    // 60, about 0.033.
    w.PressAndRelease(StageTestWorld::Field);
    EXPECT_FALSE(w.game->IsTapping());
    EXPECT_TRUE(w.girl->IsClimbing()) << "Climbing came after Hold";
    EXPECT_NEAR(Height(*w.girl), before + 2.0f / 60, 1e-4f) << "and she climbed in that frame";
}

TEST(ClimbStep, ASlippingClimberFallsWhileHeldAndStandsOnTheGround) {
    StageTestWorld w;
    w.LoadMain(1);
    const float ground = Height(*w.girl);
    w.game->OnBeginStage();
    w.Step(30);  // one unit up
    // The state is set by hand, so no slippery surface is needed.
    w.girl->ChangeGirlState(GirlState::Slip);
    w.Press(StageTestWorld::Field);
    w.Step();
    EXPECT_TRUE(InState(*w.girl, "Fall")) << "a tap on a slippery surface makes her fall, not cling";
    EXPECT_LT(Height(*w.girl), ground + 1);
    // She was 1 unit up and lost 1/60 in the frame of the press; 30 more frames take 0.5, which
    // leaves about 0.48.
    w.Step(30);
    EXPECT_NEAR(Height(*w.girl), ground + 0.5f - 1.0f / 60, 0.02f) << "falling one unit a second";
    // A whole unit of falling against the 0.48 left, so without a stop at the ground she would end
    // well below it.
    w.Step(60);
    EXPECT_FLOAT_EQ(Height(*w.girl), ground) << "she stops on the ground";
    EXPECT_TRUE(InState(*w.girl, "Stand"));
    w.Step(60);
    EXPECT_FLOAT_EQ(Height(*w.girl), ground) << "and moves no further while held";
    EXPECT_EQ(w.game->CurrentState(), GameState::Climb) << "the ground is above the frame-out height";
    w.Release(StageTestWorld::Field);
    w.Step(10);
    EXPECT_GT(Height(*w.girl), ground) << "released, she climbs again";
}

TEST(ClimbStep, AFallOutOfTheScreenFailsWithoutAContinueOfferAtAnyProgress) {
    StageTestWorld w;
    w.StartAds();
    w.LoadMain(1);
    // A fast climb and a fast fall keep the test short. The fall speed is negative because it
    // points down.
    w.game->climbingSpeed = 12;
    w.game->fallSpeed = -20;
    w.game->OnBeginStage();
    // 60 % is beyond the mark from which a root hit earns a continue offer, so its absence below
    // is down to the kind of fail and not to the progress.
    ASSERT_TRUE(w.ClimbTo(0.6f));  // the ground has scrolled far below the screen
    w.girl->ChangeGirlState(GirlState::Slip);
    w.Press(StageTestWorld::Field);
    ASSERT_TRUE(w.StepUntil([&] { return w.game->CurrentState() == GameState::Fail; }, 120));
    EXPECT_EQ(w.game->Failure(), FailType::FrameOut);
    EXPECT_LE(Height(*w.girl), w.game->deadHeight);
    EXPECT_TRUE(w.world.Find("Canvas/Fail")) << "the fail screen at once";
    w.Step();
    EXPECT_TRUE(w.game->cameraPivot->Animator()->GetCurrentAnimatorStateInfo(0).IsName("Shake"));
    // An offer comes one second after a fail and stops time, so two seconds with the time scale
    // still at 1 rule out a late one.
    w.StepSeconds(2);
    EXPECT_EQ(w.world.GetSceneByName("ContinueDialog"), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST(ClimbStep, TheDisplayedAngleFollowsTheEdgeAtItsSpeedWithoutOvershooting) {
    StageTestWorld w;
    w.LoadMain(1);
    w.game->OnBeginStage();
    w.Step(5);
    w.Press(StageTestWorld::Field);  // clinging: she stays level with the slope below
    w.Step();
    // A solid gimmick surface tilted by 30 degrees where she holds.
    engine::GameObject* slope = engine::GameObject::Create("Slope");
    // The slope is put on the gimmicks' layer and at her own height, where she can hold on to it.
    slope->SetLayer(engine::Layers::NameToLayer("Gimmicks"));
    slope->transform()->SetPosition({-2, Height(*w.girl), 0});
    slope->transform()->SetEulerAngles({0, 0, 30});
    slope->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
    std::vector<float> angles;
    for (int i = 0; i < 8; ++i) {
        w.Step();
        angles.push_back(w.game->GirlAngle());
    }
    // 360 degrees a second at 60 frames: 6 a frame, so 30 degrees take 5 frames (1/12 s).
    const std::vector<float> expected = {6, 12, 18, 24, 30, 30, 30, 30};
    for (size_t i = 0; i < angles.size(); ++i)
        EXPECT_NEAR(angles[i], expected[i], 1e-3f) << "frame " << i + 1;
    EXPECT_NEAR(w.girl->transform()->eulerAngles().z, 30, 1e-3f);

    // Removed at once and not at the end of a frame, so the very next step finds the straight edge
    // again.
    engine::DestroyImmediate(slope);
    // Five frames bring 30 degrees back to 0 at 6 a frame. The sixth would show an angle that runs
    // on past 0.
    for (int i = 0; i < 6; ++i) w.Step();
    EXPECT_FLOAT_EQ(w.game->GirlAngle(), 0) << "back to the straight edge, stopping at its angle";
}

TEST(ClimbStep, TheTutorialStopFreezesMovesAndProgressWhileTapsStillSwitchAnimations) {
    StageTestWorld w;
    w.LoadMain(1);
    w.game->OnBeginStage();
    w.Step(30);
    w.girl->IsTutorialStop = true;
    // One frame passes with the stop in force before the reference values are read, so they can't
    // include a last move.
    w.Step();
    const float height = Height(*w.girl);
    const float progress = w.game->stageProgress->Progress();
    const float scroll = w.radish->TotalScroll();
    w.Press(StageTestWorld::Field);
    w.Step(3);
    EXPECT_TRUE(InState(*w.girl, "Hold"));
    w.Release(StageTestWorld::Field);
    w.Step(3);
    EXPECT_TRUE(InState(*w.girl, "Climbing"));
    // A second of free climbing would add 2 units, far more than the comparisons below let
    // through.
    w.Step(60);
    EXPECT_FLOAT_EQ(Height(*w.girl), height);
    EXPECT_FLOAT_EQ(w.game->stageProgress->Progress(), progress);
    EXPECT_FLOAT_EQ(w.radish->TotalScroll(), scroll);
    w.girl->IsTutorialStop = false;
    // She was stopped about 1 unit up, well under the scroll height, so climbing again shows in
    // her own height and not in the scroll.
    w.Step(10);
    EXPECT_GT(Height(*w.girl), height);
}

TEST(ClimbStep, ReachingTheGoalLineGlidesToTheTopAndOpensTheResult) {
    StageTestWorld w;
    w.LoadMain(1);
    w.game->climbingSpeed = 24;
    w.game->OnBeginStage();
    // At 24 units a second the 54 units to the goal take 2.25 seconds, about 135 frames, well
    // within the 400 allowed.
    ASSERT_TRUE(w.StepUntil([&] { return w.game->CurrentState() == GameState::Goal; }, 400));
    // At the scroll height her place on the radish is that height plus what has scrolled past, and
    // this sum decides that the goal line is reached.
    EXPECT_GE(w.radish->TotalScroll() + w.game->radishScrollHeight, w.radish->RadishHeight());
    EXPECT_TRUE(w.world.Find("Canvas/Goal"));
    EXPECT_EQ(w.world.Find("Canvas/StagePlay"), nullptr);
    ASSERT_TRUE(w.StepUntil([&] { return w.game->CurrentState() == GameState::Result; }, 600));
    EXPECT_TRUE(w.world.Find("Canvas/Result"));
    EXPECT_NEAR(w.girl->transform()->eulerAngles().z, 0, 1e-3f) << "upright at the end of the glide";
}

TEST(StageScene, BackgroundColourChangesEveryFiveStagesAndTheRowsRepeat) {
    // The cases fit a row number of (stage - 1) / 5 in whole numbers, modulo four rows: stage 5
    // gives 0, stage 6 gives 1, stage 20 gives 3, and stage 21 gives 4, which wraps to 0.
    struct Case {
        int stage;
        const char* colour;
    } cases[] = {{1, "#102030"}, {5, "#102030"}, {6, "#405060"}, {20, "#A0B0C0"}, {21, "#102030"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        StageTestWorld w;
        w.LoadMain(c.stage);
        EXPECT_EQ(engine::Camera::main()->backgroundColor, BackgroundData::StringToColor(c.colour));
    }
}

TEST(StageScene, TheTitlePictureShowsOnlyUntilTheFirstClimbOfTheRun) {
    StageTestWorld w;
    w.LoadMain(1);
    EXPECT_TRUE(w.world.Find("Canvas/Title/TitleImage"));
    // Loaded a second time without a climb, to show that loading alone doesn't use the picture up.
    w.LoadMain(1);
    EXPECT_TRUE(w.world.Find("Canvas/Title/TitleImage")) << "no climb yet";
    w.game->OnBeginStage();
    // Beginning the climb leaves this mark in the cache, and it has to outlast the next load for
    // stage 2 to come up without the picture.
    EXPECT_TRUE(LocalCacheManager::Load<bool>(Const::FirstPlayTag));
    EXPECT_EQ(w.world.Find("Canvas/Title"), nullptr) << "the title screen goes when the climb begins";
    w.LoadMain(2);
    EXPECT_TRUE(w.world.Find("Canvas/Title")) << "the next stage starts at its title";
    EXPECT_EQ(w.world.Find("Canvas/Title/TitleImage"), nullptr) << "without the picture";
}

}  // namespace
