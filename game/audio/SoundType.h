#pragma once
// The three sound channels, each with its own volume and switch in SoundManager.
#include <cstdint>

#include "engine/core/Registry.h"

enum class SoundType : int32_t {
    BGM = 0,  // music
    SE = 1,   // sound effects
    Voice = 2,
};

RADISH_ENUM(SoundType, "BGM", "SE", "Voice");
