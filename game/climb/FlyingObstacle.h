#pragma once
// An object thrown by a launcher: it flies off with the launch velocity, gravity bends its
// path into an arc, and it is gone five seconds after the throw.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"

class FlyingObstacle : public engine::Component {
public:
    static constexpr float kLifeSeconds = 5;

    engine::Ref<engine::Rigidbody2D> rigidbody2D;

    // Throws the object. Without a body it cannot fly: the error names the object and it is
    // removed at once.
    void Initialize(engine::Vector2 velocity);
};
