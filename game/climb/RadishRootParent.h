#pragma once
// The show/hide cycle every root of a stage block shares. A root pokes out ("Show"), stays out,
// withdraws ("Hide"), stays in, and again. Its animations raise the receiver's first event when
// the root is fully out and its second when it is fully in; each event starts the timer to the
// next trigger. The kinds of root differ only in the three times below.
//
// At creation the root is moved sideways by a random offset in
// [min(randomPositionLeft + 0.02, 0), randomPositionRight] (the engine's global generator, so
// it differs from run to run).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "util/RoutineHandle.h"

class AnimationEventReceiver;

class RadishRootParent : public engine::Component {
public:
    float randomPositionLeft = -0.1f;
    float randomPositionRight = 0.1f;
    engine::Ref<engine::Animator> animator;
    engine::Ref<AnimationEventReceiver> animationEventReceiver;
    RoutineHandle routine;  // the timer running now

    // Seconds before the first "Show".
    virtual float FirstOffsetTime() = 0;
    // Seconds the root stays in before the next "Show".
    virtual float NextDisableTime() = 0;
    // Seconds the root stays out before the next "Hide".
    virtual float NextEnableTime() = 0;
    // The least it can stay in from the moment it is fully in, by its own times: for its first
    // show (`first`) counted from the scene's start. 0 when it may come out at any moment.
    virtual float ShortestTimeIn(bool first) const = 0;

    void Awake() override;
    void Start() override;

private:
    void OnOut();
    void OnIn();
    void SetTriggerAfter(float seconds, const char* trigger);
};
