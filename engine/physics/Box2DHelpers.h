#pragma once
// Small conversions and shape tests shared by the physics sources (not part of the module's
// surface: game code never sees Box2D).
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace engine::b2h {

inline b2Vec2 To(Vector2 v) { return {v.x, v.y}; }
inline Vector2 From(b2Vec2 v) { return {v.x, v.y}; }

// The rounding of a shape that Box2D keeps as a radius around its core (circles only: the
// polygons' skin is not part of the collider).
inline float Radius(const b2Shape& s) { return s.GetType() == b2Shape::e_circle ? s.m_radius : 0.0f; }

// Distance between the cores of two shapes (0 when they overlap).
inline float CoreDistance(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
    b2DistanceInput in;
    in.proxyA.Set(&a, 0);
    in.proxyB.Set(&b, 0);
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance;
}

// Whether two shapes overlap or touch.
inline bool Touching(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
    return CoreDistance(a, xa, b, xb) <= Radius(a) + Radius(b) + 1e-6f;
}

inline bool Touching(const b2Fixture& f, const b2Fixture& g) {
    return Touching(*f.GetShape(), f.GetBody()->GetTransform(), *g.GetShape(), g.GetBody()->GetTransform());
}

}  // namespace engine::b2h
