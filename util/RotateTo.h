#pragma once
// Turns its object in world space from its rotation at the start to a target rotation, along
// the normalised straight blend of the two quaternions (a tween, see SomethingTo).
#include "util/SomethingTo.h"

class RotateTo : public SomethingTo {
public:
    engine::Quaternion fromQuaternion, targetQuaternion;

    void ChangeRotation(engine::Quaternion target, float interval,
                        EasingType easingType = EasingType::Linear);
    void ChangeRotation(engine::Quaternion target, float interval, Action callback,
                        EasingType easingType = EasingType::Linear);
};
