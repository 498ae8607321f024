/*
 * Collects the enabled shadows of an object and registers Shadow and Outline with their fields.
 */
#include "engine/ui/Shadow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Outline.h"

namespace engine {

// The pointers are borrowed from the object, not owned by the list, which is empty when nothing is
// enabled.
std::vector<Shadow*> Shadow::On(const GameObject& go) {
    std::vector<Shadow*> out;
    for (Shadow* s : go.GetComponents<Shadow>())
        if (s->enabled()) out.push_back(s);
    return out;
}

RADISH_COMPONENT(Shadow, Component) {
    t.Field("effectColor", &Shadow::effectColor)
        .Field("effectDistance", &Shadow::effectDistance)
        .Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}
RADISH_COMPONENT(Outline, Shadow) {}

}  // namespace engine
