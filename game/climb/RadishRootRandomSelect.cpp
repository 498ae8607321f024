/*
 * Picks each wait from a content list through Pick, which remembers nothing, so the same element
 * may come up twice running. Both lists start empty and must be filled in content.
 */
#include "game/climb/RadishRootRandomSelect.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"

float RadishRootRandomSelect::NextDisableTime() { return Pick(disableTimeArray, "disableTimeArray"); }

float RadishRootRandomSelect::NextEnableTime() { return Pick(enableTimeArray, "enableTimeArray"); }

float RadishRootRandomSelect::ShortestTimeIn(bool first) const {
    if (first) return firstOffsetTime;
    // The pick in use is not stored, so the smallest element is the bound: {1.5, 0.5, 2} gives
    // 0.5. An empty list gives 0 here instead of throwing.
    return disableTimeArray.empty() ? 0 : *std::min_element(disableTimeArray.begin(), disableTimeArray.end());
}

float RadishRootRandomSelect::Pick(const std::vector<float>& times, const char* field) const {
    if (times.empty())
        throw std::runtime_error("RadishRootRandomSelect on " + gameObject()->Path() + ": " + field +
                                 " is empty");
    // The size is passed as the upper bound, so the index is valid only while the int Range
    // excludes it.
    return times[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(times.size())))];
}

RADISH_COMPONENT(RadishRootRandomSelect, RadishRootParent) {
    t.Field("disableTimeArray", &RadishRootRandomSelect::disableTimeArray)
        .Field("enableTimeArray", &RadishRootRandomSelect::enableTimeArray)
        .Field("firstOffsetTime", &RadishRootRandomSelect::firstOffsetTime);
}
