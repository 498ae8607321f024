#pragma once
// The clock of a tween: a component that takes the object it sits on from a start value to a
// target over a time, one step per frame on scaled time, then runs its callback once. The
// subclasses (MoveTo, RotateTo, RotateToZ, LocalScaleTo, ImageColorTo) keep the two values and
// apply progress p; the first step comes the frame after the start and the last is always
// p = 1 exactly. One tween at a time: a new start replaces the running one. A tween on an
// object that is destroyed ends with it, without its callback.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "util/ActionExtensions.h"
#include "util/EasingType.h"

class SomethingTo : public engine::Component {
public:
    // Installs `update`, restarts the progress at 0 and takes 1 / interval as the speed (an
    // interval of 0 or less ends at the next step).
    void Begin(ActionFloat update, float interval, Action callback, EasingType easingType);
    // Linear keeps `update`; Smooth feeds it Smooth01(p).
    void SetUpdate(ActionFloat update, EasingType easingType);
    // Ends the tween where it is: no final step, no callback.
    void Stop() { lerp_ = 1; }

    bool IsRunning() const { return lerp_ < 1; }
    float lerp() const { return lerp_; }  // 0..1 while running; 1 when idle
    float speed() const { return speed_; }

    void Update() override;

protected:
    // a at t = 0 and b at t = 1, both exactly.
    static engine::Vector3 Mix(engine::Vector3 a, engine::Vector3 b, float t) { return a * (1 - t) + b * t; }
    static engine::Color Mix(engine::Color a, engine::Color b, float t) {
        return {a.r * (1 - t) + b.r * t, a.g * (1 - t) + b.g * t, a.b * (1 - t) + b.b * t,
                a.a * (1 - t) + b.a * t};
    }

private:
    float lerp_ = 1;
    float speed_ = 1;
    ActionFloat update_ = ActionExtensions::EmptyActionFloat();
    Action callback_ = ActionExtensions::EmptyAction();
};
