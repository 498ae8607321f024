#pragma once
// Snaps parts of a stage block onto the radish's climbing edge when the block is placed: the
// fitter's own object and each listed part get the edge's x at their height; the parts of the
// second list also turn (local z rotation) to the edge's angle there.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/climb/StageTypes.h"

class RadishBodyEdgeFitter : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> positionFitTransformArray;
    std::vector<engine::Ref<engine::Transform>> positionAndRotationFitTransformArray;

    // The fitter's own object moves first, carrying its children; then each listed part, in
    // list order, is placed at its own height after that move. Unset entries are skipped.
    void Fit(const FindAdsorptionPositionAndAngleFunc& findAdsorptionPositionAndAngleFunc);
};
