#pragma once
// The timing of a tween: straight, or eased in and out (Smooth01).
#include <cstdint>

enum class EasingType : int32_t { Linear = 0, Smooth = 1 };
