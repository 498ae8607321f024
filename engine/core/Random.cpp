/*
 * Draws random numbers from one process-wide state of four words. Both value() and the Range
 * overloads take their bits from Next(), which advances that state, so results depend on the order
 * of calls as well as on the seed. Saving the four words and setting them again repeats the
 * sequence from that point.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
uint32_t s[4] = {123456789u, 362436069u, 521288629u, 88675123u};

uint32_t Next() {
    uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}
}  // namespace

void Random::InitState(uint32_t seed) {
    // Spread the seed over the four words with the same multiplier as Mersenne Twister's init.
    s[0] = seed;
    for (int i = 1; i < 4; ++i) s[i] = 1812433253u * (s[i - 1] ^ (s[i - 1] >> 30)) + static_cast<uint32_t>(i);
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[3] = 1;
}

Random::State Random::GetState() { return {s[0], s[1], s[2], s[3]}; }

void Random::SetState(const State& state) {
    for (int i = 0; i < 4; ++i) s[i] = state[i];
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[3] = 1;  // xorshift never leaves 0
}

// The top 24 bits fit a float exactly, and the largest result, 16777215 / 16777216, stays below 1.
float Random::value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
    float v = static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f);  // inclusive of 1
    return min + (max - min) * v;
}

int Random::Range(int min, int maxExclusive) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (maxExclusive <= min) return min;
    uint32_t span = static_cast<uint32_t>(maxExclusive - min);
    // For Range(3, 7) the span is 4; a draw of 10 leaves remainder 2 and gives 5.
    return min + static_cast<int>(Next() % span);
}

}  // namespace engine
