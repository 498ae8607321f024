/*
 * Supplies the box as one four-corner polygon, and its fields as key values so that an edit
 * triggers a rebuild.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Registry.h"

namespace engine {

void BoxCollider2D::BuildShapes(ColliderShapes& out) const {
    // Absolute halves keep the corners counter-clockwise for negative sizes: (2, -1) gives hx 1,
    // hy 0.5.
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    out.polygons.push_back({offset + Vector2{-hx, -hy}, offset + Vector2{hx, -hy}, offset + Vector2{hx, hy},
                            offset + Vector2{-hx, hy}});
}

void BoxCollider2D::AddShapeKey(ShapeKey& key) const { key.Add({offset.x, offset.y, size.x, size.y}); }

RADISH_COMPONENT(BoxCollider2D, Collider2D) { t.Field("size", &BoxCollider2D::size); }

}  // namespace engine
