/*
 * Steps through the two time lists with one index each, both served by Next. ShortestTimeIn only
 * looks at the list and moves nothing.
 */
#include "game/climb/RadishRootOrder.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

float RadishRootOrder::NextDisableTime() { return Next(disableTimeArray, disableIndex, "disableTimeArray"); }

float RadishRootOrder::NextEnableTime() { return Next(enableTimeArray, enableIndex, "enableTimeArray"); }

float RadishRootOrder::Next(const std::vector<float>& times, int& index, const char* field) const {
    // Tested before any indexing, because the reset to 0 below needs at least one element.
    if (times.empty())
        throw std::runtime_error("RadishRootOrder on " + gameObject()->Path() + ": " + field + " is empty");
    // An index set out of range in content starts the list over.
    if (index < 0 || static_cast<size_t>(index) >= times.size()) index = 0;
    float time = times[static_cast<size_t>(index)];
    // The index is left on the following element: with three times it runs 0, 1, 2, 0.
    index = static_cast<size_t>(index) + 1 < times.size() ? index + 1 : 0;
    return time;
}

float RadishRootOrder::ShortestTimeIn(bool first) const {
    if (first) return firstOffsetTime;
    int n = static_cast<int>(disableTimeArray.size());
    // Steps back to the time last handed out: of three, index 1 gives element 0, and index 0 wraps
    // to (0 + 2) % 3 = 2.
    return n ? disableTimeArray[static_cast<size_t>((disableIndex + n - 1) % n)] : 0;
}

RADISH_COMPONENT(RadishRootOrder, RadishRootParent) {
    t.Field("disableTimeArray", &RadishRootOrder::disableTimeArray)
        .Field("enableTimeArray", &RadishRootOrder::enableTimeArray)
        .Field("firstOffsetTime", &RadishRootOrder::firstOffsetTime)
        .Field("disableIndex", &RadishRootOrder::disableIndex)
        .Field("enableIndex", &RadishRootOrder::enableIndex);
}
