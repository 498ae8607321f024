/*
 * Moves lerp_ from 0 to 1 by frame time and feeds it to the installed step. Begin resets the
 * progress, Update advances it, and a value of 1 means idle.
 */
#include "util/SomethingTo.h"

#include <limits>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "util/AnimationCurveExtensions.h"

void SomethingTo::Begin(ActionFloat update, float interval, Action callback, EasingType easingType) {
    SetUpdate(std::move(update), easingType);
    callback_ = ActionExtensions::OrEmpty(std::move(callback));
    lerp_ = 0;
    // An interval of 0.5 gives a speed of 2, so a frame of 0.1 seconds adds 0.2.
    speed_ = interval > 0 ? 1 / interval : std::numeric_limits<float>::infinity();
}

void SomethingTo::SetUpdate(ActionFloat update, EasingType easingType) {
    update = ActionExtensions::OrEmpty(std::move(update));
    if (easingType == EasingType::Smooth)
        update_ = [update](float p) { update(AnimationCurveExtensions::Smooth01().Evaluate(p)); };
    else
        update_ = std::move(update);
}

void SomethingTo::Update() {
    float dt = engine::Time::deltaTime();
    // This must precede the multiplication: a dt of 0 times an infinite speed would be NaN.
    if (lerp_ >= 1 || dt <= 0) return;  // idle, or time stands still
    lerp_ += dt * speed_;
    if (lerp_ < 1) {
        update_(lerp_);
        return;
    }
    // Set before the callback, so that a Begin inside it can put lerp_ back to 0 and keep it
    // there.
    lerp_ = 1;
    // The callback may start the next tween: it gets its own copy of the finished one's steps.
    ActionFloat update = update_;
    Action callback = callback_;
    update(1);
    callback();
}

RADISH_COMPONENT(SomethingTo, engine::Component) {}
