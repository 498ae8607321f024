// The pause of a climb: the window going away (focus, minimise) or the pause key stops the
// game's time and shows the pause screen; resuming gives a "Ready?" beat in real time first.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/climb/Girl.h"
#include "game/stage/PauseManager.h"
#include "tests/game/stage/StageTestWorld.h"

namespace {

using engine::InputEvent;
using engine::KeyCode;
using stage_test::StageTestWorld;

struct PauseWorld : StageTestWorld {
    PauseManager* pause = nullptr;
    PauseWorld() {
        LoadMain(1);
        pause = engine::FindObjectsOfType<PauseManager>().front();
    }
    bool ScreenShows() const { return pause->pauseScreen->activeSelf(); }
    void Send(InputEvent::Kind kind, bool value) {
        InputEvent e{kind};
        e.hasPosition = false;
        e.value = value;
        world.QueueInput(e);
    }
    // Climbs a moment, goes away by `away`, and checks that everything stands still.
    void ClimbThenGoAway(const std::function<void()>& away) {
        game->OnBeginStage();
        Step(10);
        away();
        Step();
        ASSERT_EQ(pause->phase(), PauseManager::Phase::Paused);
        EXPECT_TRUE(ScreenShows());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
        const float height = girl->PositionY();
        Step(60);
        EXPECT_FLOAT_EQ(girl->PositionY(), height) << "she stands still while paused";
    }
    // After a resume: the beat holds the time for its half second of real time, then she climbs on.
    void ExpectReadyBeatThenPlay() {
        Step();
        ASSERT_EQ(pause->phase(), PauseManager::Phase::Ready);
        EXPECT_FALSE(ScreenShows());
        EXPECT_TRUE(pause->readyBeat->activeSelf());
        const float height = girl->PositionY();
        Step(20);
        EXPECT_FLOAT_EQ(girl->PositionY(), height) << "still during the beat";
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
        Step(20);
        EXPECT_EQ(pause->phase(), PauseManager::Phase::Playing);
        EXPECT_FALSE(pause->readyBeat->activeSelf());
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
        Step(10);
        EXPECT_GT(girl->PositionY(), height) << "she climbs on";
    }
};

TEST(Pause, EachWayAwayPausesTheClimbAndAFingerKeyOnTheResumeControlGoesOn) {
    struct Case {
        const char* name;
        std::function<void(PauseWorld&)> away;
    } cases[] = {
        {"focus lost", [](PauseWorld& w) { w.Send(InputEvent::Kind::Focus, false); }},
        {"minimised", [](PauseWorld& w) { w.Send(InputEvent::Kind::Pause, true); }},
        {"P", [](PauseWorld& w) { w.Key(KeyCode::P); }},
        {"gamepad Start", [](PauseWorld& w) { w.Key(KeyCode::GamepadStart); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PauseWorld w;
        w.ClimbThenGoAway([&] { c.away(w); });
        // Coming back leaves the screen up until the player chooses.
        w.Send(InputEvent::Kind::Focus, true);
        w.Send(InputEvent::Kind::Pause, false);
        w.Step(5);
        EXPECT_EQ(w.pause->phase(), PauseManager::Phase::Paused);
        w.Key(KeyCode::Space);  // the finger: presses the screen's default control, resume
        w.ExpectReadyBeatThenPlay();
    }
}

TEST(Pause, TheBackKeysAndThePauseKeyResumeToo) {
    for (KeyCode key : {KeyCode::Escape, KeyCode::GamepadB, KeyCode::P}) {
        SCOPED_TRACE(static_cast<int>(key));
        PauseWorld w;
        w.ClimbThenGoAway([&] { w.Send(InputEvent::Kind::Focus, false); });
        w.Key(key);
        w.ExpectReadyBeatThenPlay();
    }
}

TEST(Pause, AwayFromTheClimbNothingPauses) {
    PauseWorld w;
    w.Send(InputEvent::Kind::Focus, false);
    w.Key(KeyCode::P);
    w.Step(2);
    EXPECT_EQ(w.pause->phase(), PauseManager::Phase::Playing) << "on the title";
    EXPECT_FALSE(w.ScreenShows());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST(Pause, BackToTheTitleLoadsMainAgainWithTheTimeRunning) {
    PauseWorld w;
    w.ClimbThenGoAway([&] { w.Key(KeyCode::P); });
    w.PressAndRelease({375, 667 - 100});  // the back-to-title control
    ASSERT_TRUE(w.StepUntil([] {
        auto managers = engine::FindObjectsOfType<GameManager>();
        return managers.size() == 1 && managers.front()->CurrentState() == GameState::Title &&
               engine::FindObjectsOfType<PauseManager>().front()->phase() == PauseManager::Phase::Playing;
    }));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
