#pragma once
// A 2D affine map, the plane projection of a transform: x' = a x + c y + tx, y' = b x + d y + ty.
// The physics module places shapes with it; rotations other than about z are flattened. Its own
// name keeps it apart from the renderer's Affine2D, so one file can use both modules.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

struct PhysicsAffine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // This map after `o` (o is applied first).
    PhysicsAffine2D operator*(const PhysicsAffine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Det() const { return a * d - b * c; }
    PhysicsAffine2D Inverse() const {
        float det = Det();
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Direction of the mapped x axis, in radians.
    float Angle() const { return (a == 0 && b == 0) ? 0.0f : std::atan2(b, a); }
    Vector2 Translation() const { return {tx, ty}; }
    // The longest of the two mapped unit axes (how a circle's radius grows).
    float MaxAxisScale() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }

    static PhysicsAffine2D Rigid(Vector2 position, float angle) {
        float cs = std::cos(angle), sn = std::sin(angle);
        return {cs, sn, -sn, cs, position.x, position.y};
    }
    static PhysicsAffine2D Local(const Transform& t) {
        Quaternion q = t.localRotation();
        Vector3 s = t.localScale();
        Vector3 p = t.localPosition();
        if (q.x == 0 && q.y == 0) {
            // A turn about z only (the usual 2D case): cos and sin straight from the quaternion.
            float cs = q.w * q.w - q.z * q.z, sn = 2 * q.w * q.z;
            return {s.x * cs, s.x * sn, -s.y * sn, s.y * cs, p.x, p.y};
        }
        Vector3 ax = q * Vector3{s.x, 0, 0};
        Vector3 ay = q * Vector3{0, s.y, 0};
        return {ax.x, ax.y, ay.x, ay.y, p.x, p.y};
    }
    static PhysicsAffine2D World(const Transform& t) {
        PhysicsAffine2D m = Local(t);
        for (Transform* p = t.parent(); p; p = p->parent()) m = Local(*p) * m;
        return m;
    }
    bool NearlyEquals(const PhysicsAffine2D& o, float eps) const {
        return std::fabs(a - o.a) <= eps && std::fabs(b - o.b) <= eps && std::fabs(c - o.c) <= eps &&
               std::fabs(d - o.d) <= eps && std::fabs(tx - o.tx) <= eps && std::fabs(ty - o.ty) <= eps;
    }
};

}  // namespace engine
