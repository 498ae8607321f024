#pragma once
// The engine's global random generator (xorshift128), seedable for reproducible runs
// (--seed). Game rules that must repeat per stage use their own generator instead.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    static float value();                         // [0, 1)
    static float Range(float min, float max);     // [min, max]
    static int Range(int min, int maxExclusive);  // [min, maxExclusive), min when empty
};

}  // namespace engine
