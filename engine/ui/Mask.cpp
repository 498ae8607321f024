/*
 * Accepts a UI hit when the point lies in the object's screen rectangle, with one test shared by
 * both mask types. Without a RectTransform there is nothing to test against, so every point
 * passes.
 */
#include "engine/ui/Mask.h"

#include "engine/core/Registry.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

static bool InsideOwnRect(Component& c, Vector2 p) {
    auto* rt = dynamic_cast<RectTransform*>(c.transform());
    return !rt || rt->ScreenRect().Contains(p);
}

bool Mask::IsRaycastLocationValid(Vector2 p) { return InsideOwnRect(*this, p); }
bool RectMask2D::IsRaycastLocationValid(Vector2 p) { return InsideOwnRect(*this, p); }

RADISH_COMPONENT(Mask, Component) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); }
RADISH_COMPONENT(RectMask2D, Component) {}

}  // namespace engine
