#include "engine/physics/EdgeCollider2D.h"

#include "engine/core/Registry.h"

namespace engine {

void EdgeCollider2D::BuildShapes(ColliderShapes& out) const {
    for (size_t i = 0; i + 1 < points.size(); ++i)
        out.edges.emplace_back(points[i] + offset, points[i + 1] + offset);
}

void EdgeCollider2D::AppendShapeKey(std::vector<float>& key) const {
    key.insert(key.end(), {offset.x, offset.y});
    for (Vector2 p : points) key.insert(key.end(), {p.x, p.y});
}

RADISH_COMPONENT(EdgeCollider2D, Collider2D) { t.Field("points", &EdgeCollider2D::points); }

}  // namespace engine
