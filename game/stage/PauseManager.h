#pragma once
// The pause of a climb: the window losing the focus, being minimised (the application's
// background pause) or the pause key (P, a gamepad's Start) while she climbs stops the game's
// time (time scale 0) and shows the pause screen, with resume and back to the title. Resume,
// the pause key again or the back key close it; a short "Ready?" beat follows in real time
// before the time scale is given back. Away from the climb (the title, a result, a dialog) there
// is nothing to pause and none of this happens.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "util/RoutineHandle.h"

class GameManager;

class PauseManager : public engine::Component {
public:
    enum class Phase { Playing, Paused, Ready };

    engine::Ref<GameManager> gameManager;
    engine::Ref<engine::GameObject> pauseScreen;  // the dimmed screen with its two buttons
    engine::Ref<engine::GameObject> readyBeat;    // the "Ready?" shown before play goes on
    float readySeconds = 0.8f;                    // real time

    Phase phase() const { return phase_; }

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // Pauses the climb when she is climbing and nothing else holds the game.
    void Pause();
    // The resume button and the back key: closes the pause screen, then the ready beat.
    void OnResume();
    // The back-to-title button: the stage is left as a failed one is, Main loads again.
    void OnBackToTitle();

private:
    bool Climbing() const;
    void Resume();
    Phase phase_ = Phase::Playing;
    float timeScaleBefore_ = 1;
    RoutineHandle ready_;
};
