/*
 * Turns the object by giving a blend step to Begin, which ChangeRotation calls after storing both
 * end rotations.
 */
#include "util/RotateTo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace {

// The normalised blend, the shorter way round; exactly `b` at t = 1.
engine::Quaternion Nlerp(engine::Quaternion a, engine::Quaternion b, float t) {
    // Returning early skips the sign flip below, so the end is `b` itself and not its negative.
    if (t >= 1) return b;
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation; a negative dot means `b` lies the long
    // way round. With dot -0.8 and t 0.5 the weights are 0.5 and -0.5.
    float s = dot < 0 ? -1.0f : 1.0f;
    float u = 1 - t, v = t * s;
    return engine::Quaternion{a.x * u + b.x * v, a.y * u + b.y * v, a.z * u + b.z * v, a.w * u + b.w * v}
        .Normalized();
}

}  // namespace

void RotateTo::ChangeRotation(engine::Quaternion target, float interval, EasingType easingType) {
    ChangeRotation(target, interval, Action(), easingType);
}

void RotateTo::ChangeRotation(engine::Quaternion target, float interval, Action callback,
                              EasingType easingType) {
    // Read at the call, so a new turn starts from wherever the object is now.
    fromQuaternion = transform()->rotation();
    targetQuaternion = target;
    Begin([this](float p) { transform()->SetRotation(Nlerp(fromQuaternion, targetQuaternion, p)); }, interval,
          std::move(callback), easingType);
}

RADISH_COMPONENT(RotateTo, SomethingTo) {}
