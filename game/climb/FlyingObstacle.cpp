/*
 * Gives a freshly created object its launch velocity and books its removal. The launcher calls
 * Initialize once per throw, right after creating the object.
 */
#include "game/climb/FlyingObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "util/TimedCalls.h"

void FlyingObstacle::Initialize(engine::Vector2 velocity) {
    if (!rigidbody2D) {
        engine::Log::Error("FlyingObstacle on '" + gameObject()->Path() + "' has no rigidbody2D to throw");
        engine::Destroy(gameObject());
        return;
    }
    rigidbody2D->SetVelocity(velocity);
    // The lifetime counts from the throw and ends it whether or not it hit anything.
    TimedCalls::CallWaitForSeconds(this, kLifeSeconds, [this] { engine::Destroy(gameObject()); });
}

RADISH_COMPONENT(FlyingObstacle, engine::Component) { t.Field("rigidbody2D", &FlyingObstacle::rigidbody2D); }
