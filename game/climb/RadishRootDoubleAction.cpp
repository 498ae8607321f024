/*
 * Alternates the wait in between 0 and disableTime by flipping doubleFlag on each call.
 */
#include "game/climb/RadishRootDoubleAction.h"

#include "engine/core/Registry.h"

float RadishRootDoubleAction::NextDisableTime() {
    // Starting from false, this call returns 0 and leaves the flag true, so NextEnableTime also
    // returns 0.
    doubleFlag = !doubleFlag;
    // The second poke follows the first at once.
    return doubleFlag ? 0 : disableTime;
}

RADISH_COMPONENT(RadishRootDoubleAction, RadishRootParent) {
    t.Field("disableTime", &RadishRootDoubleAction::disableTime)
        .Field("enableTime", &RadishRootDoubleAction::enableTime)
        .Field("firstOffsetTime", &RadishRootDoubleAction::firstOffsetTime)
        .Field("doubleFlag", &RadishRootDoubleAction::doubleFlag);
}
