#pragma once
// The engine's global random generator (xorshift128), seedable for reproducible runs
// (--seed). Game rules that must repeat per stage use their own generator instead.
#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // The generator's whole state: a run resumed from it draws what the run it came from drew.
    using State = std::array<uint32_t, 4>;
    static State GetState();
    static void SetState(const State& state);
    static float value();                         // [0, 1)
    static float Range(float min, float max);     // [min, max]
    static int Range(int min, int maxExclusive);  // [min, maxExclusive), min when empty
};

}  // namespace engine
