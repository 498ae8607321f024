#pragma once
// Clips what is drawn below its object to its rectangle, and refuses hits outside it. The
// clip is the axis-aligned screen rectangle of the object (the art's own shape is not used).
// With showMaskGraphic false the graphic on the mask's object is not drawn, but still hit.
#include "engine/core/Component.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {

class Mask : public Component, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic = true;
    bool IsRaycastLocationValid(Vector2 screenPoint) override;
};

}  // namespace engine
