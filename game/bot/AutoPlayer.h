#pragma once
// The built-in player (--autoplay): a world system that plays stage after stage like a careful
// player. At the end of every frame it looks at the Main scene and answers with the touch a
// player's finger would give, queued into the engine's input for the next frame:
//   - on the title it presses the start control, on the fail screen the retry button and on
//     the result screen the plain collect button, each at the centre of the button's screen
//     rectangle, so the press goes through the UI ray cast as a finger's does; it presses only
//     once the ray cast finds the button there, and again if a press led nowhere;
//   - while she climbs it holds the touch on a free spot of the play field whenever BotBrain
//     says cling, and lifts it when the way is clear; while the tutorial root holds the
//     world still it holds until the lesson lets her go.
// With `cling` off it never holds during the climb (a player who does not know the game).
//
// Every attempt ends: after waiting long at one spot she takes her best chance, and after a
// minute of clinging she clings no more (BotPatience). Each retry of a stage keeps another
// timing (BotTiming), and after kFailsBeforeSkip fails in a row she moves on to the next
// stage as a stuck tester would: that fail is reported as "skip", the next stage is written
// into the save record, and the fail screen's retry button then loads it.
//
// Each GameManager state change is reported as a line, and each stage end as a JSON line
//   {"stage":3,"result":"goal","frames":1234,"progress":1}   (result goal, fail or skip)
// (frames counted from the start of the climb); a fail or skip names what got her,
// "cause":"Root" (FailCause: Root, FarmHand, Bird, Thrown, Worm or Fall). After `stages` stage
// ends it asks the world to quit as soon as the next stage's scene is up, so the last stage is
// wholly paid and saved.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/bot/BotPatience.h"
#include "game/bot/BotTiming.h"
#include "game/bot/BotWatch.h"
#include "game/stage/GameState.h"

class GameManager;
namespace engine {
class Button;
}

class AutoPlayer : public engine::WorldSystem {
public:
    struct Settings {
        bool cling = true;
        int stages = 0;  // stage ends before quitting; 0 plays on
        std::function<void(const std::string&)> report = [](const std::string&) {};
    };

    void Configure(Settings settings) { settings_ = std::move(settings); }
    void EndFrame() override;

    // What the climber should do this frame: true holds the touch.
    bool DecideHold(GameManager& game);
    // The centre of a button's screen rectangle, in screen pixels from the bottom-left corner.
    static engine::Vector2 ScreenCentre(engine::Button& button);
    // The first active, interactable button whose click runs `method` (a content binding).
    static engine::Button* FindButton(const std::string& method);
    // A point of the screen that the UI ray cast finds nothing at, if there is one.
    static std::optional<engine::Vector2> FreePlayFieldPoint();
    // Whether the UI ray cast at `point` finds the button (or a part of it) first.
    static bool Reachable(engine::Button& button, engine::Vector2 point);

    int stageEnds() const { return stageEnds_; }

    // What she carries from one scene into the next: a run resumed at a scene load (a replay
    // from a checkpoint) carries it on.
    struct Carry {
        int failsInRow = 0;
        int stageEnds = 0;
        bool releaseNext = false;
    };
    Carry carry() const { return {failsInRow_, stageEnds_, releaseNext_}; }
    void Resume(const Carry& carry) {
        failsInRow_ = carry.failsInRow;
        stageEnds_ = carry.stageEnds;
        releaseNext_ = carry.releaseNext;
    }

    // Fails in a row of one stage after which she moves on to the next: a stage she cannot
    // clear must not hold up a run through the stages, and twenty retries, each with another
    // timing, have met its parts at many moments.
    static constexpr int kFailsBeforeSkip = 20;

private:
    void NewScene(GameManager& game);
    void OnStateChange(GameManager& game, GameState from, GameState to);
    void EndStage(GameManager& game, bool goal);
    void PressButton(engine::Button* button);
    void SetTouch(bool down);

    Settings settings_;
    BotWatch watch_;
    engine::Ref<engine::Component> game_;  // the GameManager of the scene being played
    GameState state_ = GameState::None;
    int stage_ = 0;
    long long climbStartFrame_ = 0;
    int failsInRow_ = 0;  // of stage_: the number of this attempt at it, from 0
    BotTiming timing_;    // this attempt's
    BotPatience patience_;
    bool stageEnded_ = false;  // this scene's stage end was reported
    // Frames after which a button press that led nowhere is made again.
    static constexpr long long kRepressFrames = 60;

    bool buttonPressed_ = false;  // this scene's way on was pressed
    long long pressFrame_ = 0;
    bool touching_ = false;
    bool releaseNext_ = false;  // a button press to lift in the next frame
    int stageEnds_ = 0;
    std::optional<engine::Vector2> playPoint_;
};
