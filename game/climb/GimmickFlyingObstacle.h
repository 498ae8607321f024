#pragma once
// A launcher that throws objects across the climber's path. Each throw leaves spawnPivot with
// the velocity that puts the top of its arc at targetPivot; the waits between throws take the
// intervals in turn and the thrown object is drawn at random from the templates.
#include <memory>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/climb/GimmickParent.h"

class GimmickFlyingObstacle : public GimmickParent {
public:
    // Templates whose root carries a FlyingObstacle.
    std::vector<std::shared_ptr<engine::Prefab>> flyingObstacleTemplateArray;
    std::vector<float> spawnIntervalArray{2.5f};  // seconds before each throw, used in turn
    engine::Ref<engine::Transform> spawnPivot;    // launch point
    engine::Ref<engine::Transform> targetPivot;   // the top of the arc
    int index = 0;                                // the next interval
    engine::Vector2 velocity;                     // computed at start

    // The launch velocity from `offset` (spawn to target) under `gravity` (negative y): the
    // throw rises offset.y and covers offset.x on its way to the top of its arc.
    static engine::Vector2 LaunchVelocity(engine::Vector2 offset, float gravity);

    // Scaled seconds until the next throw leaves spawnPivot (0 when it is due this frame);
    // infinity while the launcher is not throwing.
    float SecondsToNextThrow() const;

    // Removed on a continue when the target lies within the cleared band (both ends included).
    bool CheckContinueDestroyable(float girlPositionY, float destroyRange) override;

    void Start() override;

private:
    void WaitAndThrow();
    void Throw();

    double nextThrowTime_ = -1;  // scaled game time of the next throw; negative while not throwing
};
