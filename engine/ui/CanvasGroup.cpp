/*
 * Folds the enabled groups from an object up to the root into one alpha or one yes/no answer,
 * walking the hierarchy anew on each call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

// A group that ignores its parents is still visited before the walk stops; a disabled one neither
// counts nor stops it.
template <class F>
static void ForEachGroup(const GameObject& go, F visit) {
    for (Transform* t = go.transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            visit(*g);
            if (g->ignoreParentGroups) return;
        }
    }
}

// Alphas of 0.5 on the object and 0.5 on its parent give 0.25; no groups give 1.
float CanvasGroup::AlphaFor(const GameObject& go) {
    float a = 1;
    ForEachGroup(go, [&](CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    bool allowed = true;
    ForEachGroup(go, [&](CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

RADISH_COMPONENT(CanvasGroup, Component) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
