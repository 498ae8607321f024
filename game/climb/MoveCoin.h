#pragma once
// A coin that swings sideways once the climber comes near: while a collider named "...Girl..."
// stays in its trigger area it starts, and from then on it swings between its placed x and
// 2 x radius to the right of it, one full swing every moveCycle seconds (scaled time).
#include "engine/core/Object.h"
#include "game/climb/Coin.h"

namespace engine {
class Transform;
}

class MoveCoin : public Coin {
public:
    float moveCycle = 5;                           // seconds per full swing
    float radius = 1;                              // half the swing's width, world units
    float defaultAngle = 0.5f;                     // starting phase, in turns (0.5: at the placed x)
    engine::Ref<engine::Transform> coinTransform;  // the moving coin
    bool isMove = false;
    float defaultPositionX = 0;  // the coin's placed world x
    float angle = 0.5f;          // current phase, in turns

    void Initialize() override;
    void Update() override;
    void OnTriggerStay2D(engine::Collider2D* other) override;

private:
    // Puts the coin at the current phase.
    void PlaceCoin();
};
