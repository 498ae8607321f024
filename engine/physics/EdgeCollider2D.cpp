/*
 * Builds one edge per neighbouring pair of points, shifted by offset, and keys those same inputs;
 * fewer than two points give no edge.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/core/Registry.h"

namespace engine {

void EdgeCollider2D::BuildShapes(ColliderShapes& out) const {
    for (size_t i = 0; i + 1 < points.size(); ++i)
        out.edges.emplace_back(points[i] + offset, points[i + 1] + offset);
}

void EdgeCollider2D::AddShapeKey(ShapeKey& key) const {
    key.Add({offset.x, offset.y});
    key.Add(points);
}

RADISH_COMPONENT(EdgeCollider2D, Collider2D) { t.Field("points", &EdgeCollider2D::points); }

}  // namespace engine
