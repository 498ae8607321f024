#pragma once
// The first stage's root that teaches the player to cling. Until the climber arrives it loops:
// in for disableTime, out for enableTime. When she enters its outer zone it pokes out and
// stays out; once she has clung for approachedTime seconds in all it withdraws, and a second
// later she may pass. If she reaches its inner zone first, the world is held still
// (Girl::IsTutorialStop) and, whenever she is not clinging, the game clock is stopped and the
// tap hint shown, until she clings. Once the root is in, a climber who still clings is shown the
// hint to let go. When she leaves the zone the idle loop starts again.
//
// Only colliders that carry a Girl advance the lesson: anything else passing through the
// zones (a thrown object, a bird) is ignored.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "util/RoutineHandle.h"

class Girl;

enum class TutorialState {
    Default = 0,
    Showed = 1,
    Hiding = 2,
    Approached = 3,
    ApproachedHiding = 4,
    Hid = 5,
    EndLoop = 6
};

class RadishRootTutorial : public engine::Component {
public:
    float disableTime = 3;
    float enableTime = 3;
    float approachedTime = 2;
    engine::Ref<engine::Animator> animator;
    RoutineHandle routine;  // the loop timer
    bool isShowed = false;  // the last trigger was "Show"
    TutorialState state = TutorialState::Default;
    engine::Ref<Girl> girl;     // found at her first contact
    float approachedTimer = 0;  // seconds of clinging counted so far

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    void IdleLoop();
    void Show();
    void Hide();
    // Counts this frame's clinging; at approachedTime the root withdraws and `next` is the state.
    void CountClinging(TutorialState next);
    // While she climbs the clock stands and the hint shows; her cling restarts both.
    void HoldClockUntilCling();
    static Girl* GirlOf(engine::Collider2D* other);

    bool isClockStopped = false;  // this root stopped the game clock and has not restarted it
};
