/*
 * Holds the 2D helpers that need trigonometry, rounding, NaN tests or a generator of their own.
 */
#include "util/Vector2Extensions.h"

#include <cmath>

using V = engine::Vector2;

V Vector2Extensions::RotateRad(V v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

V Vector2Extensions::RandomRotateDeg(V v, float a) {
    TimeSeededRandom g;
    return RandomRotateDeg(v, a, g);
}

V Vector2Extensions::RandomRotateRad(V v, float a) {
    TimeSeededRandom g;
    return RandomRotateRad(v, a, g);
}

float Vector2Extensions::TargetAngle(V vector, V target) {
    V v = vector.Normalized(), t = target.Normalized();
    // The arguments act as sine and cosine of the angle from target to vector, so atan2 keeps the
    // sign: vector (0, 1) and target (1, 0) give atan2(1, 0), 90 degrees.
    return std::atan2(t.x * v.y - t.y * v.x, t.x * v.x + t.y * v.y) * engine::kRad2Deg;
}

V Vector2Extensions::Round(V v, V offset) {
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    return {std::nearbyint(v.x + offset.x), std::nearbyint(v.y + offset.y)};
}

// Each component is tested alone; infinities pass through.
V Vector2Extensions::FixIfNaN(V v) { return {std::isnan(v.x) ? 0 : v.x, std::isnan(v.y) ? 0 : v.y}; }
