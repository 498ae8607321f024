#pragma once
// A circle of `radius` around `offset`; a scaled object grows it by its larger axis scale.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    void BuildShapes(ColliderShapes& out) const override;
    void AddShapeKey(ShapeKey& key) const override;
};

}  // namespace engine
