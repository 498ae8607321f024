/*
 * Draws a new random wait whenever the parent asks for one, so no wait depends on the one before.
 */
#include "game/climb/RadishRootRandom.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"

float RadishRootRandom::FirstOffsetTime() { return engine::Random::Range(0.0f, disableTimeMin); }

// The lower bound is also what ShortestTimeIn promises, so it must not exceed disableTimeMax.
float RadishRootRandom::NextDisableTime() { return engine::Random::Range(disableTimeMin, disableTimeMax); }

float RadishRootRandom::NextEnableTime() { return engine::Random::Range(enableTimeMin, enableTimeMax); }

RADISH_COMPONENT(RadishRootRandom, RadishRootParent) {
    t.Field("disableTimeMin", &RadishRootRandom::disableTimeMin)
        .Field("disableTimeMax", &RadishRootRandom::disableTimeMax)
        .Field("enableTimeMin", &RadishRootRandom::enableTimeMin)
        .Field("enableTimeMax", &RadishRootRandom::enableTimeMax);
}
