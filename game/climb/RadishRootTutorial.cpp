/*
 * Runs the tutorial root as a state machine fed by trigger contacts, per-frame checks and timers.
 * The state only moves forward: Default, Showed, then Hiding or Approached and ApproachedHiding,
 * then Hid and EndLoop, so the lesson runs once. Contacts begin and end the lesson, Update counts
 * the clinging, and a timer leads to Hid. The idle loop and the lesson share one routine handle,
 * so the loop's wait must be stopped before the lesson takes over.
 */
#include "game/climb/RadishRootTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/climb/Girl.h"
#include "game/climb/TutorialUITap.h"
#include "util/TimedCalls.h"

void RadishRootTutorial::Awake() { IdleLoop(); }

void RadishRootTutorial::IdleLoop() {
    // Each step stores its own wait in routine, so the handle names the one pending. With 3 and 3
    // seconds the root shows at 3, hides at 6 and shows again at 9.
    routine = TimedCalls::CallWaitForSeconds(this, disableTime, [this] {
        Show();
        routine = TimedCalls::CallWaitForSeconds(this, enableTime, [this] {
            Hide();
            IdleLoop();
        });
    });
}

void RadishRootTutorial::Show() {
    if (animator) animator->SetTrigger("Show");
    isShowed = true;
}

void RadishRootTutorial::Hide() {
    if (animator) animator->SetTrigger("Hide");
    isShowed = false;
}

Girl* RadishRootTutorial::GirlOf(engine::Collider2D* other) {
    return other ? other->GetComponent<Girl>() : nullptr;
}

void RadishRootTutorial::OnTriggerEnter2D(engine::Collider2D* other) {
    Girl* entering = GirlOf(other);
    if (!entering) return;
    // The zones are told apart by order alone: the first contact of a Girl counts as the outer
    // zone, the second as the inner.
    switch (state) {
        case TutorialState::Default:
            state = TutorialState::Showed;
            // Without this stop the pending idle step would still fire and hide the root or
            // restart its loop mid-lesson.
            TimedCalls::SafeStopRoutine(routine);
            // If the idle loop already has the root out, a second trigger is not sent.
            if (!isShowed) Show();
            girl = entering;
            break;
        case TutorialState::Showed:
            state = TutorialState::Approached;
            if (girl) girl->IsTutorialStop = true;
            break;
        default:
            break;
    }
}

void RadishRootTutorial::OnTriggerExit2D(engine::Collider2D* other) {
    // Leaving a zone before the root has withdrawn changes nothing.
    if (state != TutorialState::Hid || !GirlOf(other)) return;
    state = TutorialState::EndLoop;
    if (TutorialUITap* tap = TutorialUITap::Instance()) tap->ShowRelease(false);
    Show();
    // One last time out, after which the ordinary loop resumes; the state stays EndLoop, so later
    // contacts are ignored.
    routine = TimedCalls::CallWaitForSeconds(this, enableTime, [this] {
        Hide();
        IdleLoop();
    });
}

void RadishRootTutorial::Update() {
    if (!girl) return;
    switch (state) {
        case TutorialState::Showed:
            if (!girl->IsClimbing()) CountClinging(TutorialState::Hiding);
            break;
        case TutorialState::Approached:
            // Runs before the count, so the clock is restarted in the frame she clings.
            HoldClockUntilCling();
            if (!girl->IsClimbing()) CountClinging(TutorialState::ApproachedHiding);
            break;
        case TutorialState::ApproachedHiding:
            HoldClockUntilCling();
            break;
        case TutorialState::Hid:
            // The way is clear: a climber who still clings is asked to let go.
            if (TutorialUITap* tap = TutorialUITap::Instance())
                tap->ShowRelease(!girl->IsClimbing() && !girl->IsFailed());
            break;
        default:
            break;
    }
}

void RadishRootTutorial::HoldClockUntilCling() {
    // Acts only when her climbing and the clock disagree, so the time scale and the hint are set
    // once per change, not every frame.
    if (girl->IsClimbing() == isClockStopped) return;
    isClockStopped = girl->IsClimbing();
    engine::Time::SetTimeScale(isClockStopped ? 0.0f : 1.0f);
    if (TutorialUITap* tap = TutorialUITap::Instance()) {
        if (isClockStopped)
            tap->Show();
        else
            tap->Hide();
    }
}

void RadishRootTutorial::CountClinging(TutorialState next) {
    // Clinging counts across the outer and the inner zone: the timer is never reset.
    approachedTimer += engine::Time::deltaTime();
    // With approachedTime at 2, 1.2 seconds of clinging in the outer zone leave 0.8 to go in the
    // inner one.
    if (approachedTimer < approachedTime) return;
    // Leaving the counting state at once keeps the next frame from hiding the root and starting
    // the timer again.
    state = next;
    Hide();
    routine = TimedCalls::CallWaitForSeconds(this, 1, [this] {
        state = TutorialState::Hid;
        if (TutorialUITap* tap = TutorialUITap::Instance()) tap->Hide();
        if (girl) girl->IsTutorialStop = false;
    });
}

RADISH_COMPONENT(RadishRootTutorial, engine::Component) {
    t.Field("disableTime", &RadishRootTutorial::disableTime)
        .Field("enableTime", &RadishRootTutorial::enableTime)
        .Field("approachedTime", &RadishRootTutorial::approachedTime)
        .Field("animator", &RadishRootTutorial::animator);
}
