#pragma once
// A component that can veto a UI hit on its object's graphics and those below it
// (canvas groups that do not block, masks that clip the point away).
#include "engine/core/Math.h"

namespace engine {

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) = 0;
};

}  // namespace engine
