#pragma once
// The area map: a row of stage markers for the block of stages that holds the stage being
// played (stages 1-10, 11-20, ... with ten markers), set once when the scene is created.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/climb/AreaProgressNode.h"

class AreaProgressManager : public engine::Component {
public:
    std::vector<engine::Ref<AreaProgressNode>> nodeArray;  // left to right

    void Awake() override;
    // Sets every marker for the stage being played.
    void Initialize(int stage);
};
