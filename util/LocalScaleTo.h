#pragma once
// Scales its object (local scale) from one size to another (a tween, see SomethingTo).
#include "util/SomethingTo.h"

class LocalScaleTo : public SomethingTo {
public:
    engine::Vector3 fromLocalScale, targetLocalScale;

    // From the present scale.
    void ChangeLocalScale(engine::Vector3 target, float interval, EasingType easingType = EasingType::Linear);
    void ChangeLocalScale(engine::Vector3 target, float interval, Action callback,
                          EasingType easingType = EasingType::Linear);
    void ChangeLocalScale(engine::Vector3 from, engine::Vector3 target, float interval,
                          EasingType easingType = EasingType::Linear);
    void ChangeLocalScale(engine::Vector3 from, engine::Vector3 target, float interval, Action callback,
                          EasingType easingType = EasingType::Linear);
};
