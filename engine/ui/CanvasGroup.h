#pragma once
// Alpha, interactivity and hit blocking for everything below its object. Groups multiply
// up the hierarchy until one that ignores its parent groups.
#include "engine/core/Component.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component, public ICanvasRaycastFilter {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    bool IsRaycastLocationValid(Vector2) override { return blocksRaycasts; }

    // The product of the enabled groups' alphas on the object and its parents.
    static float AlphaFor(const GameObject& go);
    // False when an enabled group on the object or its parents is not interactable.
    static bool AllowsInteraction(const GameObject& go);
};

}  // namespace engine
