/*
 * Caches edge answers by exact height and keeps the global physics sync setting off from the first
 * miss until destruction.
 */
#include "game/bot/BotEdge.h"

#include "engine/physics/Physics2D.h"
#include "game/climb/RadishManager.h"

BotEdge::BotEdge(const RadishManager& radish)
    : radish_(radish), autoSync_(engine::Physics2D::autoSyncTransforms()) {}

BotEdge::~BotEdge() { engine::Physics2D::SetAutoSyncTransforms(autoSync_); }

AdsorptionResult BotEdge::At(float height) {
    auto found = seen_.find(height);
    if (found != seen_.end()) return found->second;
    AdsorptionResult edge = radish_.FindGirlAdsorptionPositionAndAngle(height);
    // Comes after the query, so the first one still runs under the setting found at construction.
    engine::Physics2D::SetAutoSyncTransforms(false);
    seen_.emplace(height, edge);
    return edge;
}
