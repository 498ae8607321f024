/*
 * Produces the stage's repeatable numbers; both kinds draw on NextUInt64, so the order of calls
 * matters.
 */
#include "game/climb/StageRandom.h"

#include <stdexcept>
#include <string>

StageRandom::StageRandom(int seed) : state_(static_cast<uint64_t>(static_cast<uint32_t>(seed))) {}

uint64_t StageRandom::NextUInt64() {
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float StageRandom::NextFloat() { return static_cast<float>(NextUInt64() >> 40) / 16777216.0f; }

int StageRandom::NextInt(int n) {
    if (n <= 0)
        throw std::invalid_argument("StageRandom::NextInt needs a positive count, got " + std::to_string(n));
    // For n = 6, top bits of 0x80000000, half the range, give 3.
    return static_cast<int>(((NextUInt64() >> 32) * static_cast<uint64_t>(n)) >> 32);
}
