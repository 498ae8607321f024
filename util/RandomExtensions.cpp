/*
 * Produces repeatable or clock-seeded random numbers. ClockSeed mixes a base with the count of
 * generators made, the constructor scrambles that into the state, and NextDouble advances it; Next
 * scales the result to an integer range.
 */
#include "util/RandomExtensions.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace {

uint64_t SplitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::atomic<uint64_t> madeCount{0};
std::atomic<bool> seedsFixed{false};
std::atomic<uint64_t> fixedSeed{0};

uint64_t ClockSeed() {
    uint64_t base = seedsFixed
                        ? fixedSeed.load()
                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The counter gives generators made within the same clock tick different seeds.
    return base ^ (madeCount.fetch_add(1) * 0xD1B54A32D192ED03ull);
}

}  // namespace

TimeSeededRandom::TimeSeededRandom() : TimeSeededRandom(ClockSeed()) {}

void TimeSeededRandom::FixSeeds(uint64_t seed) {
    fixedSeed = seed;
    madeCount = 0;
    // Set last, so a thread that sees the flag also sees the new seed.
    seedsFixed = true;
}

uint64_t TimeSeededRandom::MadeCount() { return madeCount.load(); }

// Call this after FixSeeds, which puts the count back to 0.
void TimeSeededRandom::SetMadeCount(uint64_t count) { madeCount = count; }

TimeSeededRandom::TimeSeededRandom(uint64_t seed) : state_(SplitMix(seed)) {
    if (state_ == 0) state_ = 0x9E3779B97F4A7C15ull;  // xorshift never leaves 0
}

double TimeSeededRandom::NextDouble() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    uint64_t v = state_ * 0x2545F4914F6CDD1Dull;
    return static_cast<double>(v >> 11) * (1.0 / 9007199254740992.0);
}

int TimeSeededRandom::Next(int min, int max) {
    if (max <= min) return min;
    // Taken in double because max - min can overflow an int. For Next(-2, 3) the span is 5, and a
    // draw of 0.5 gives -2 + floor(2.5) = 0.
    double span = static_cast<double>(max) - static_cast<double>(min);
    return static_cast<int>(static_cast<double>(min) + std::floor(NextDouble() * span));
}

int RandomExtensions::Range(int min, int max) {
    // Each call makes a generator and raises the count, so under a fixed seed an added call shifts
    // the later draws.
    TimeSeededRandom g;
    return Range(g, min, max);
}

float RandomExtensions::NextFloat() {
    TimeSeededRandom g;
    return NextFloat(g);
}

float RandomExtensions::Range(float min, float max) {
    TimeSeededRandom g;
    return Range(g, min, max);
}
