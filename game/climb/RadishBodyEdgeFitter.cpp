/*
 * Moves stage parts sideways onto an edge given as a function of height, and turns some of them to
 * its angle. Each part is sampled at its own world height, which its own snap does not change.
 */
#include "game/climb/RadishBodyEdgeFitter.h"

#include "engine/core/Registry.h"

RADISH_COMPONENT(RadishBodyEdgeFitter, engine::Component) {
    t.Field("positionFitTransformArray", &RadishBodyEdgeFitter::positionFitTransformArray)
        .Field("positionAndRotationFitTransformArray",
               &RadishBodyEdgeFitter::positionAndRotationFitTransformArray);
}

namespace {
// Sets the world x of `target` to the edge's x at its world height; returns the edge there.
AdsorptionResult SnapX(engine::Transform& target, const FindAdsorptionPositionAndAngleFunc& func) {
    engine::Vector3 p = target.position();
    AdsorptionResult edge = func(p.y);
    target.SetPosition({edge.x, p.y, p.z});
    return edge;
}
}  // namespace

void RadishBodyEdgeFitter::Fit(const FindAdsorptionPositionAndAngleFunc& func) {
    // First, because moving this object carries its children sideways and would pull parts that
    // were already snapped off the edge.
    SnapX(*transform(), func);
    for (auto& part : positionFitTransformArray)
        if (auto* t = part.get()) SnapX(*t, func);
    for (auto& part : positionAndRotationFitTransformArray) {
        auto* t = part.get();
        if (!t) continue;
        AdsorptionResult edge = SnapX(*t, func);
        engine::Vector3 euler = t->localEulerAngles();
        // The edge's angle goes into the local z, so it matches the edge in the world only under
        // parents without rotation.
        t->SetLocalEulerAngles({euler.x, euler.y, edge.angle});
    }
}
