#pragma once
// 2D vector helpers. Angles of RotateDeg/RotateRad are counter-clockwise.
#include "engine/core/Math.h"
#include "util/RandomExtensions.h"

class Vector2Extensions {
public:
    using V = engine::Vector2;
    static V SetX(V v, float x) { return {x, v.y}; }
    static V SetY(V v, float y) { return {v.x, y}; }
    static V Set(V, float f) { return {f, f}; }
    static V AddX(V v, float x) { return {v.x + x, v.y}; }
    static V AddY(V v, float y) { return {v.x, v.y + y}; }
    static V MulX(V v, float x) { return {v.x * x, v.y}; }
    static V MulY(V v, float y) { return {v.x, v.y * y}; }
    static V Mul(V a, V b) { return {a.x * b.x, a.y * b.y}; }
    static V Div(V a, V b) { return {a.x / b.x, a.y / b.y}; }
    // (x, 0, y).
    static engine::Vector3 ToVector3XZ(V v) { return {v.x, 0, v.y}; }

    static float Dot(V a, V b) { return a.x * b.x + a.y * b.y; }
    static float Cross(V a, V b) { return a.x * b.y - a.y * b.x; }
    static float MagnitudeNotSqrt(V v) { return v.x * v.x + v.y * v.y; }

    static V RotateRad(V v, float radians);
    static V RotateDeg(V v, float degrees) { return RotateRad(v, degrees * engine::kDeg2Rad); }
    // By a uniform angle in [-a, a].
    template <class G>
    static V RandomRotateDeg(V v, float a, G& g) {
        return RotateDeg(v, RandomExtensions::Range(g, -a, a));
    }
    template <class G>
    static V RandomRotateRad(V v, float a, G& g) {
        return RotateRad(v, RandomExtensions::Range(g, -a, a));
    }
    static V RandomRotateDeg(V v, float a);
    static V RandomRotateRad(V v, float a);

    // Signed degrees between the normalised directions; positive when the target lies
    // clockwise of the vector.
    static float TargetAngle(V vector, V target);
    static float ForwardToTargetPositionAngle(V position, V forward, V target) {
        return TargetAngle(forward, target - position);
    }

    static V Center(V a, V b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
    // Squared distance <= max² / within [min², max²] / on one axis only.
    static bool NearCheck(V a, V b, float max) { return MagnitudeNotSqrt(a - b) <= max * max; }
    static bool NearCheck(V a, V b, float min, float max) {
        float d = MagnitudeNotSqrt(a - b);
        return d >= min * min && d <= max * max;
    }
    static bool NearCheckX(V a, V b, float max) { return (a.x - b.x) * (a.x - b.x) <= max * max; }
    static bool NearCheckY(V a, V b, float max) { return (a.y - b.y) * (a.y - b.y) <= max * max; }

    // The shorter / longer of the two.
    static V Min(V a, V b) { return MagnitudeNotSqrt(a) <= MagnitudeNotSqrt(b) ? a : b; }
    static V Max(V a, V b) { return MagnitudeNotSqrt(a) >= MagnitudeNotSqrt(b) ? a : b; }
    // Each component of v + offset to the nearest integer, halves to the even neighbour.
    static V Round(V v, V offset = {});
    static V FixIfNaN(V v);
};
