#pragma once
// Clips what is drawn below its object to its rectangle, and refuses hits outside it.
#include "engine/core/Component.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {

class RectMask2D : public Component, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint) override;
};

}  // namespace engine
