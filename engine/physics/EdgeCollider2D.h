#pragma once
// An open line through `points` (at least two), solid from both sides.
#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};

    int edgeCount() const { return points.size() < 2 ? 0 : static_cast<int>(points.size()) - 1; }

protected:
    void BuildShapes(ColliderShapes& out) const override;
    void AddShapeKey(ShapeKey& key) const override;
};

}  // namespace engine
