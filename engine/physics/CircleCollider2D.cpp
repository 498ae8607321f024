/*
 * Supplies one circle in the collider's own space, and keys the same fields so that an edit
 * triggers a rebuild.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/Registry.h"

namespace engine {

void CircleCollider2D::BuildShapes(ColliderShapes& out) const { out.circles.push_back({offset, radius}); }

void CircleCollider2D::AddShapeKey(ShapeKey& key) const { key.Add({offset.x, offset.y, radius}); }

RADISH_COMPONENT(CircleCollider2D, Collider2D) { t.Field("radius", &CircleCollider2D::radius); }

}  // namespace engine
