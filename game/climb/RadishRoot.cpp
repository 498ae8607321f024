/*
 * Registers the three fixed times as fields; the timing logic is inline in the header.
 */
#include "game/climb/RadishRoot.h"

#include "engine/core/Registry.h"

RADISH_COMPONENT(RadishRoot, RadishRootParent) {
    t.Field("disableTime", &RadishRoot::disableTime)
        .Field("enableTime", &RadishRoot::enableTime)
        .Field("firstOffsetTime", &RadishRoot::firstOffsetTime);
}
