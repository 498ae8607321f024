#pragma once
// The haptic pulse kinds; content names them as text ("OnceWeak").
#include <cstdint>

#include "engine/core/Registry.h"

enum class VibrationType : int32_t {
    None = 0,
    Once = 1,
    OnceStrong = 2,
    OnceWeak = 3,
    DoubleStrong = 4,
    DoubleWeak = 5,
    Triple = 6,
};

RADISH_ENUM(VibrationType, "None", "Once", "OnceStrong", "OnceWeak", "DoubleStrong", "DoubleWeak", "Triple");
