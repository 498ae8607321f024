#pragma once
// Random numbers for the helper families. A generator is any object with
//   double NextDouble();          // uniform in [0, 1)
//   int Next(int min, int max);   // uniform in [min, max), min when the range is empty
// such as TimeSeededRandom below, or a stage's own seeded generator. The overloads without a
// generator draw from a fresh time-seeded one.
#include <cstdint>

// splitmix64 seeding an xorshift64* stream: explicit formulas, the same on every compiler.
class TimeSeededRandom {
public:
    TimeSeededRandom();  // seeded from the clock and a per-process counter
    explicit TimeSeededRandom(uint64_t seed);
    // For reproducible runs (--seed): from now on a fresh generator is seeded from `seed` and the
    // number of generators made before it instead of the clock, so a run repeats its draws.
    static void FixSeeds(uint64_t seed);
    // How many generators were made so far; a run resumed with the count draws as the run it
    // came from (with the same fixed seed).
    static uint64_t MadeCount();
    static void SetMadeCount(uint64_t count);
    double NextDouble();  // the top 53 bits of the next value over 2^53
    int Next(int min, int max);

private:
    uint64_t state_;
};

class RandomExtensions {
public:
    // [min, max); min when max <= min.
    template <class G>
    static int Range(G& g, int min, int max) {
        return g.Next(min, max);
    }
    // [0, 1).
    template <class G>
    static float NextFloat(G& g) {
        return static_cast<float>(g.NextDouble());
    }
    // min + (max - min) * NextFloat.
    template <class G>
    static float Range(G& g, float min, float max) {
        return min + (max - min) * NextFloat(g);
    }

    static int Range(int min, int max);
    static float NextFloat();
    static float Range(float min, float max);
};
