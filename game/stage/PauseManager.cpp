/*
 * Moves between three phases: Playing, Paused and Ready. The pause key, a lost focus and a
 * background pause all lead to Pause, which saves the time scale, sets it to 0 and gives the back
 * key an action. OnResume closes the screen through that same back action, so every way of
 * resuming meets in Resume, whose real-time beat ends by giving the saved scale back. Leaving for
 * the title skips the beat.
 */
#include "game/stage/PauseManager.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/flow/TransitionManager.h"
#include "game/stage/GameManager.h"
#include "game/ui/BackButtonManager.h"
#include "game/ui/DialogManager.h"
#include "util/TimedCalls.h"

void PauseManager::Awake() {
    if (pauseScreen)
        pauseScreen->SetActive(false);
    else
        engine::Log::Error("PauseManager on '" + gameObject()->Path() + "' has no pauseScreen");
    if (readyBeat) readyBeat->SetActive(false);
}

void PauseManager::Update() {
    if (!engine::Input::GetPauseKeyDown()) return;
    if (phase_ == Phase::Paused)
        OnResume();
    else
        Pause();
}

void PauseManager::OnApplicationPause(bool paused) {
    if (paused) Pause();
}

void PauseManager::OnApplicationFocus(bool focused) {
    if (!focused) Pause();
}

// Continue counts like Climb, since she climbs on after a continue. Without a gameManager nothing
// is ever paused.
bool PauseManager::Climbing() const {
    if (!gameManager) return false;
    GameState state = gameManager->CurrentState();
    return (state == GameState::Climb || state == GameState::Continue) && !DialogManager::IsShowing();
}

void PauseManager::Pause() {
    // Focus loss and a background pause can both arrive for one event. The second call ends here,
    // so only one back action is set.
    if (phase_ == Phase::Paused || !pauseScreen) return;
    if (phase_ == Phase::Ready) {
        // Away again during the beat: the time scale is still the paused one.
        TimedCalls::SafeStopRoutine(this, ready_);
        if (readyBeat) readyBeat->SetActive(false);
    } else {
        if (!Climbing()) return;
        // Saved only when coming from Playing. During the beat the scale is still 0, and saving
        // that would leave the game frozen after the next resume.
        timeScaleBefore_ = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
    }
    phase_ = Phase::Paused;
    pauseScreen->SetActive(true);
    // A weak handle: the action may outlive the screen when Main goes some other way.
    engine::Ref<PauseManager> self(this);
    if (auto* back = BackButtonManager::Instance())
        back->SetAction([self] {
            if (self) self->Resume();
        });
}

void PauseManager::OnResume() {
    if (phase_ != Phase::Paused) return;
    // Popping takes the action set by Pause off the back key as well; calling Resume directly
    // would leave it there for a later press.
    if (auto* back = BackButtonManager::Instance())
        back->PopAction();  // runs Resume
    else
        Resume();
}

void PauseManager::Resume() {
    if (phase_ != Phase::Paused) return;
    phase_ = Phase::Ready;
    pauseScreen->SetActive(false);
    if (readyBeat) readyBeat->SetActive(true);
    // Has to count real time, because game time stands still until this very call restores it.
    ready_ = TimedCalls::CallWaitForRealTimeSeconds(this, readySeconds, [this] {
        phase_ = Phase::Playing;
        if (readyBeat) readyBeat->SetActive(false);
        engine::Time::SetTimeScale(timeScaleBefore_);
    });
}

void PauseManager::OnBackToTitle() {
    if (phase_ != Phase::Paused) return;
    if (auto* back = BackButtonManager::Instance()) back->DestroyOneAction();
    phase_ = Phase::Playing;
    // The time scale does not belong to the scene, so it must leave 0 before Main loads.
    engine::Time::SetTimeScale(1);
    if (auto* transitions = TransitionManager::Instance()) transitions->LoadScene(GameScenes::Main);
}

RADISH_COMPONENT(PauseManager, engine::Component) {
    t.Field("gameManager", &PauseManager::gameManager)
        .Field("pauseScreen", &PauseManager::pauseScreen)
        .Field("readyBeat", &PauseManager::readyBeat)
        .Field("readySeconds", &PauseManager::readySeconds)
        .Method("Pause", &PauseManager::Pause)
        .Method("OnResume", &PauseManager::OnResume)
        .Method("OnBackToTitle", &PauseManager::OnBackToTitle);
}
