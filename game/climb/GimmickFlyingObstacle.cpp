/*
 * Throws randomly chosen objects on a repeating timer, all with one launch velocity. Start
 * validates the setup, computes that velocity and begins the chain; WaitAndThrow books a wait, and
 * its callback throws and then books the next. nextThrowTime_ mirrors the pending timer so that
 * SecondsToNextThrow can report it.
 */
#include "game/climb/GimmickFlyingObstacle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "game/audio/PlaySEInMainCamera.h"
#include "game/climb/FlyingObstacle.h"
#include "util/TimedCalls.h"

// Rising offset.y against gravity takes sqrt(2 * height / |gravity|) seconds. For offset (3, 5)
// and gravity -10 that is 1 second, giving velocity (3, 10), whose top is 10 * 1 - 5 = 5 up. Needs
// offset.y above 0 and gravity below 0, which Start checks; it also presumes that the body falls
// with exactly this gravity and no drag.
engine::Vector2 GimmickFlyingObstacle::LaunchVelocity(engine::Vector2 offset, float gravity) {
    float riseSeconds = std::sqrt(-2 * offset.y / gravity);
    return {offset.x / riseSeconds, std::sqrt(-2 * gravity * offset.y)};
}

float GimmickFlyingObstacle::SecondsToNextThrow() const {
    // The initial -1 survives every early return in Start, so a launcher that never began reports
    // infinity.
    if (nextThrowTime_ < 0) return std::numeric_limits<float>::infinity();
    // The callback may run slightly after the booked time; the difference is then held at 0.
    return std::max(0.0f, static_cast<float>(nextThrowTime_ - engine::World::Current().time().time));
}

bool GimmickFlyingObstacle::CheckContinueDestroyable(float girlPositionY, float destroyRange) {
    if (!targetPivot) return false;
    float y = targetPivot->position().y;
    return y >= girlPositionY - destroyRange && y <= girlPositionY + destroyRange;
}

// Each failed check returns before WaitAndThrow, so no timer is ever booked and the later code can
// rely on both pivots, a template and a valid index having been there at the start.
void GimmickFlyingObstacle::Start() {
    std::string where = "GimmickFlyingObstacle on '" + gameObject()->Path() + "'";
    if (!spawnPivot || !targetPivot) {
        engine::Log::Error(where + " needs spawnPivot and targetPivot; it throws nothing");
        return;
    }
    if (flyingObstacleTemplateArray.empty() || spawnIntervalArray.empty()) {
        engine::Log::Error(where + " has no templates or no intervals; it throws nothing");
        return;
    }
    // Only the starting index needs this check; WaitAndThrow keeps it in range by wrapping.
    if (index < 0 || index >= static_cast<int>(spawnIntervalArray.size())) {
        engine::Log::Error(where + ": index " + std::to_string(index) +
                           " is outside spawnIntervalArray; it throws nothing");
        return;
    }
    engine::Vector3 offset = targetPivot->position() - spawnPivot->position();
    float gravity = engine::Physics2D::gravity().y;
    // A target level with or below the launch point (or no downward gravity) has no arc.
    if (!(offset.y > 0) || !(gravity < 0)) {
        engine::Log::Error(
            where + ": targetPivot must lie above spawnPivot under downward gravity; it throws nothing");
        return;
    }
    // Computed once, so moving the launcher and its target together keeps the arc, but moving one
    // against the other later does not alter it.
    velocity = LaunchVelocity({offset.x, offset.y}, gravity);
    WaitAndThrow();
}

void GimmickFlyingObstacle::WaitAndThrow() {
    float wait = spawnIntervalArray[static_cast<size_t>(index)];
    // Advanced after the wait is read: intervals 1, 2, 3 with index 1 give waits of 2, 3, 1, 2 and
    // so on.
    index = (index + 1) % static_cast<int>(spawnIntervalArray.size());
    nextThrowTime_ = engine::World::Current().time().time + wait;
    // The next wait is booked only when this one ends, so a single timer is pending at a time. A
    // throw that fails still leads on to the next.
    TimedCalls::CallWaitForSeconds(this, wait, [this] {
        Throw();
        WaitAndThrow();
    });
}

void GimmickFlyingObstacle::Throw() {
    int pick = engine::Random::Range(0, static_cast<int>(flyingObstacleTemplateArray.size()));
    const auto& chosen = flyingObstacleTemplateArray[static_cast<size_t>(pick)];
    engine::GameObject* thrown =
        engine::Instantiate(chosen, spawnPivot->position(), engine::Quaternion::Identity(), transform());
    // The launcher throws on its own clock wherever it is: heard only on screen.
    PlaySEInMainCamera::PlayWithinView(engine::Camera::main(), spawnPivot->position().y,
                                       "Sounds/SE/se_throw");
    // Covers both a failed creation and an instance without the component; the latter is destroyed
    // below, as nothing else would time its removal.
    auto* obstacle = thrown ? thrown->GetComponent<FlyingObstacle>() : nullptr;
    if (!obstacle) {
        engine::Log::Error("GimmickFlyingObstacle on '" + gameObject()->Path() + "': template " +
                           std::to_string(pick) + " ('" + engine::Resources::PathOf(chosen.get()) +
                           "') is not a FlyingObstacle");
        if (thrown) engine::Destroy(thrown);
        return;
    }
    obstacle->Initialize(velocity);
}

RADISH_COMPONENT(GimmickFlyingObstacle, GimmickParent) {
    t.Field("flyingObstacleTemplateArray", &GimmickFlyingObstacle::flyingObstacleTemplateArray)
        .Field("spawnIntervalArray", &GimmickFlyingObstacle::spawnIntervalArray)
        .Field("spawnPivot", &GimmickFlyingObstacle::spawnPivot)
        .Field("targetPivot", &GimmickFlyingObstacle::targetPivot)
        .Field("index", &GimmickFlyingObstacle::index)
        .Field("velocity", &GimmickFlyingObstacle::velocity);
}
