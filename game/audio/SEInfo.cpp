/*
 * Registers the names under which content sets the fields; renaming one breaks that data.
 */
#include "game/audio/SEInfo.h"

#include "engine/core/Registry.h"

RADISH_STRUCT(SEInfo) {
    t.Field("delay", &SEInfo::delay)
        .Field("time", &SEInfo::time)
        .Field("interval", &SEInfo::interval)
        .Field("filename", &SEInfo::filename)
        .Field("maxCount", &SEInfo::maxCount);
}
