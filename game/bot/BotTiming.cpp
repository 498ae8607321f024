/*
 * Draws retry margins from a generator local to each call, so earlier draws cannot shift them.
 */
#include "game/bot/BotTiming.h"

#include <random>

BotTiming BotTiming::ForAttempt(int stage, int attempt) {
    if (attempt == 0) return {};
    std::seed_seq seed{stage, attempt};
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> stop(kRetryStopMin, kRetryStopMax),
        pass(kRetryPassMin, kRetryPassMax);
    // Braces fix the order: stop draws first, then pass.
    return {stop(random), pass(random)};
}
