#pragma once
// 3D vector helpers. Euler rotations apply z, then x, then y, as the engine's do.
#include "engine/core/Math.h"
#include "util/RandomExtensions.h"

class Vector3Extensions {
public:
    using V = engine::Vector3;
    // (±0.8509035, ±0.8509035, 0), x positive for right, y positive for up.
    static constexpr V upright{0.8509035f, 0.8509035f, 0};
    static constexpr V upleft{-0.8509035f, 0.8509035f, 0};
    static constexpr V downright{0.8509035f, -0.8509035f, 0};
    static constexpr V downleft{-0.8509035f, -0.8509035f, 0};

    static V SetX(V v, float x) { return {x, v.y, v.z}; }
    static V SetY(V v, float y) { return {v.x, y, v.z}; }
    static V SetZ(V v, float z) { return {v.x, v.y, z}; }
    static V AddX(V v, float x) { return {v.x + x, v.y, v.z}; }
    static V AddY(V v, float y) { return {v.x, v.y + y, v.z}; }
    static V AddZ(V v, float z) { return {v.x, v.y, v.z + z}; }
    static V MulX(V v, float x) { return {v.x * x, v.y, v.z}; }
    static V MulY(V v, float y) { return {v.x, v.y * y, v.z}; }
    static V MulZ(V v, float z) { return {v.x, v.y, v.z * z}; }
    static V Mul(V a, V b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static V Div(V a, V b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
    static engine::Vector2 ToVector2(V v) { return {v.x, v.y}; }
    static engine::Vector2 ToVector2XZ(V v) { return {v.x, v.z}; }

    static float Dot(V a, V b) { return V::Dot(a, b); }
    static V Cross(V a, V b) { return V::Cross(a, b); }
    static float MagnitudeNotSqrt(V v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

    static V RotateXRad(V v, float a);
    static V RotateYRad(V v, float a);
    static V RotateZRad(V v, float a);
    static V RotateXDeg(V v, float a) { return RotateXRad(v, a * engine::kDeg2Rad); }
    static V RotateYDeg(V v, float a) { return RotateYRad(v, a * engine::kDeg2Rad); }
    static V RotateZDeg(V v, float a) { return RotateZRad(v, a * engine::kDeg2Rad); }
    // By Euler angles in degrees: z, then x, then y.
    static V Rotate(V v, V euler);

    // TargetAngle on the x and z components.
    static float ForwardToTargetPositionAngle(V position, V forward, V target);

    static V Center(V a, V b) { return (a + b) / 2; }
    static bool NearCheck(V a, V b, float max) { return MagnitudeNotSqrt(a - b) <= max * max; }
    static bool NearCheck(V a, V b, float min, float max) {
        float d = MagnitudeNotSqrt(a - b);
        return d >= min * min && d <= max * max;
    }
    static bool NearCheckX(V a, V b, float max) { return (a.x - b.x) * (a.x - b.x) <= max * max; }
    static bool NearCheckY(V a, V b, float max) { return (a.y - b.y) * (a.y - b.y) <= max * max; }
    static bool NearCheckZ(V a, V b, float max) { return (a.z - b.z) * (a.z - b.z) <= max * max; }

    static V Min(V a, V b) { return MagnitudeNotSqrt(a) <= MagnitudeNotSqrt(b) ? a : b; }
    static V Max(V a, V b) { return MagnitudeNotSqrt(a) >= MagnitudeNotSqrt(b) ? a : b; }
    // Each component of v + offset to the nearest integer, halves to the even neighbour.
    static V Round(V v, V offset = {});
    static V FixIfNaN(V v);

    // v turned by a random angle in [0, angle] about `up`, then by one in [0, 360) about `forward`.
    template <class G>
    static V RandomInsideCone(V v, V up, V forward, float angle, G& g) {
        V tilted = engine::Quaternion::AngleAxis(RandomExtensions::Range(g, 0.0f, angle), up) * v;
        return engine::Quaternion::AngleAxis(RandomExtensions::Range(g, 0.0f, 360.0f), forward) * tilted;
    }
    static V RandomInsideCone(V v, V up, V forward, float angle);
};
