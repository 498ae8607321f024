#include "game/ui/CountUp.h"

#include <algorithm>

namespace CountUp {

int32_t IntAt(int32_t from, int32_t to, float t) {
    // In double, every 32-bit value and their difference are exact.
    double s = std::clamp(static_cast<double>(t), 0.0, 1.0);
    return static_cast<int32_t>(from + (static_cast<double>(to) - from) * s);
}

float FloatAt(float from, float to, float t) {
    float s = std::clamp(t, 0.0f, 1.0f);
    // from + (to - from) * 1 can miss `to` by a rounding step.
    return s >= 1 ? to : from + (to - from) * s;
}

}  // namespace CountUp
