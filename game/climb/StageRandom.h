#pragma once
// The stage's own random generator: a stage number always gives the same radish, on every
// compiler and platform, so it uses explicit formulas and never the standard distributions.
//
// State: one unsigned 64-bit integer s, first set to the stage number (as an unsigned 32-bit
// value widened to 64 bits). Each draw advances it with splitmix64 (all arithmetic modulo 2^64):
//   s = s + 0x9E3779B97F4A7C15
//   z = s
//   z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9
//   z = (z ^ (z >> 27)) * 0x94D049BB133111EB
//   x = z ^ (z >> 31)
// From the 64-bit output x:
//   NextFloat()  = (x >> 40) / 2^24, a float in [0, 1): the top 24 bits, exact in single precision,
//                  so it never rounds up to 1;
//   NextInt(n)   = ((x >> 32) * n) >> 32, an integer in [0, n) for 0 < n: the top 32 bits scaled
//                  by n (the multiply-shift range reduction, without rejection).
// Every draw of either kind takes exactly one step.
#include <cstdint>

class StageRandom {
public:
    explicit StageRandom(int seed = 0);

    uint64_t NextUInt64();
    float NextFloat();
    // Throws std::invalid_argument when n is not positive.
    int NextInt(int n);

private:
    uint64_t state_;
};
