#pragma once
// One or more simple polygons (paths), convex or not, in the object's space plus `offset`.
// Concave paths are split into convex pieces for Box2D; the pieces act as one collider.
#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<std::vector<Vector2>> paths;

    int pathCount() const { return static_cast<int>(paths.size()); }
    // The first path ("points" in content).
    std::vector<Vector2> points() const { return paths.empty() ? std::vector<Vector2>{} : paths.front(); }
    void SetPoints(std::vector<Vector2> value);
    std::vector<Vector2> GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> value);

protected:
    void BuildShapes(ColliderShapes& out) const override;
    void AddShapeKey(ShapeKey& key) const override;
};

}  // namespace engine
