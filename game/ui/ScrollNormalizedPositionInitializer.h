#pragma once
// Starts the scroll view on its object at the child `firstIndex` of its content: horizontal
// position (firstIndex + 1) / (n - 1), vertical 1 - (firstIndex + 1) / (n - 1), with n the
// content's active children. With fewer than two children there is nowhere to scroll.
#include <cstdint>

#include "engine/core/Component.h"

class ScrollNormalizedPositionInitializer : public engine::Component {
public:
    bool initializeHorizontal = false;
    bool initializeVertical = false;
    int32_t firstIndex = 1;

    void Start() override;
};
