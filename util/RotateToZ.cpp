/*
 * Stores the present rotation and the wanted angle, then gives SomethingTo a step that sets the
 * rotation for each progress value.
 */
#include "util/RotateToZ.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

void RotateToZ::ChangeRotation(float angle, float interval, EasingType easingType) {
    ChangeRotation(angle, interval, Action(), easingType);
}

void RotateToZ::ChangeRotation(float angle, float interval, Action callback, EasingType easingType) {
    fromQuaternion = transform()->rotation();
    targetAngle = angle;
    Begin(
        [this](float p) {
            // Each step starts from the stored rotation, so steps don't add up: p = 0.5 with a
            // target of 90 gives 45 degrees.
            transform()->SetRotation(fromQuaternion *
                                     engine::Quaternion::AngleAxis(p * targetAngle, {0, 0, 1}));
        },
        interval, std::move(callback), easingType);
}

RADISH_COMPONENT(RotateToZ, SomethingTo) {}
