#pragma once
// Turns its object about the z axis by an angle, from where it stands at each start (a tween,
// see SomethingTo): two turns of 90 degrees in a row make 180.
#include "util/SomethingTo.h"

class RotateToZ : public SomethingTo {
public:
    engine::Quaternion fromQuaternion;
    float targetAngle = 0;  // degrees, counter-clockwise

    void ChangeRotation(float angle, float interval, EasingType easingType = EasingType::Linear);
    void ChangeRotation(float angle, float interval, Action callback,
                        EasingType easingType = EasingType::Linear);
};
