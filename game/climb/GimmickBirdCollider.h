#pragma once
// What both birds do so that they fire only once.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"

// Removes the collider on `gimmick`'s object. Disabling it first takes it out of the physics
// world at once, so no other contact of the same step reaches the gimmick again.
inline void RemoveOwnCollider(engine::Component& gimmick) {
    if (auto* collider = gimmick.GetComponent<engine::Collider2D>()) {
        collider->SetEnabled(false);
        engine::Destroy(collider);
    }
}
