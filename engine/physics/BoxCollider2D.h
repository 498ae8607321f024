#pragma once
// A rectangle of `size` centred on `offset`.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

protected:
    void BuildShapes(ColliderShapes& out) const override;
    void AddShapeKey(ShapeKey& key) const override;
};

}  // namespace engine
