/*
 * Registers the two hint objects; the header switches them on and off.
 */
#include "game/climb/TutorialUITap.h"

#include "engine/core/Registry.h"

RADISH_COMPONENT(TutorialUITap, engine::Component) {
    t.Field("tapObject", &TutorialUITap::tapObject).Field("releaseObject", &TutorialUITap::releaseObject);
}
