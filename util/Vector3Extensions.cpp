/*
 * Rotates and rounds 3D vectors, replaces NaN components with 0, and measures the heading to a
 * target on the x-z plane with the 2D TargetAngle.
 */
#include "util/Vector3Extensions.h"

#include <cmath>

#include "util/Vector2Extensions.h"

using V = engine::Vector3;

V Vector3Extensions::RotateXRad(V v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

// Positive angles turn +z towards +x: (0, 0, 1) by 90 degrees gives (1, 0, 0).
V Vector3Extensions::RotateYRad(V v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

V Vector3Extensions::RotateZRad(V v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

V Vector3Extensions::Rotate(V v, V euler) {
    // The innermost call runs first. Order matters: (1, 0, 0) with euler (0, 90, 90) gives (0, 1,
    // 0), but y before z would give (0, 0, -1).
    return RotateYDeg(RotateXDeg(RotateZDeg(v, euler.z), euler.x), euler.y);
}

float Vector3Extensions::ForwardToTargetPositionAngle(V position, V forward, V target) {
    V to = target - position;
    // Height is dropped. The sign matches RotateYDeg: forward +z and a target towards +x give 90.
    return Vector2Extensions::TargetAngle({forward.x, forward.z}, {to.x, to.z});
}

V Vector3Extensions::Round(V v, V offset) {
    return {std::nearbyint(v.x + offset.x), std::nearbyint(v.y + offset.y), std::nearbyint(v.z + offset.z)};
}

V Vector3Extensions::FixIfNaN(V v) {
    return {std::isnan(v.x) ? 0 : v.x, std::isnan(v.y) ? 0 : v.y, std::isnan(v.z) ? 0 : v.z};
}

V Vector3Extensions::RandomInsideCone(V v, V up, V forward, float angle) {
    TimeSeededRandom g;
    return RandomInsideCone(v, up, forward, angle, g);
}
