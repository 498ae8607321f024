/*
 * Swings a coin along x on a cosine whose phase is counted in turns; Initialize stores the resting
 * x, a trigger contact starts the motion, and Update advances the phase.
 */
#include "game/climb/MoveCoin.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"

void MoveCoin::Initialize() {
    defaultPositionX = coinTransform->position().x;
    angle = defaultAngle;
    PlaceCoin();
}

void MoveCoin::OnTriggerStay2D(engine::Collider2D* other) {
    if (!isMove && other->gameObject()->name().find("Girl") != std::string::npos) isMove = true;
}

void MoveCoin::Update() {
    if (!isMove || !coinTransform) return;
    // Placed before the phase advances, so the first moving frame shows the starting phase without
    // a jump.
    PlaceCoin();
    angle += engine::Time::deltaTime() / moveCycle;
}

void MoveCoin::PlaceCoin() {
    engine::Vector3 p = coinTransform->position();
    // With a placed x of 3 and radius 1, phase 0.5 gives 3 - 1 + 1 = 3, 0.75 gives 4 and 1 gives
    // 5.
    p.x = defaultPositionX + std::cos(angle * 2 * std::numbers::pi_v<float>) * radius + radius;
    coinTransform->SetPosition(p);
}

RADISH_COMPONENT(MoveCoin, Coin) {
    t.Field("moveCycle", &MoveCoin::moveCycle)
        .Field("radius", &MoveCoin::radius)
        .Field("defaultAngle", &MoveCoin::defaultAngle)
        .Field("coinTransform", &MoveCoin::coinTransform)
        .Field("isMove", &MoveCoin::isMove)
        .Field("defaultPositionX", &MoveCoin::defaultPositionX)
        .Field("angle", &MoveCoin::angle);
}
