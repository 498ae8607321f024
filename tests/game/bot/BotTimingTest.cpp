/*
 * Compares what BotTiming::ForAttempt returns for attempt 0 with a default-built BotTiming, and
 * holds later attempts to the retry ranges. The result must depend on the stage and the attempt
 * alone: asking twice gives equal margins, while another attempt, or the same attempt of the next
 * stage, gives different ones.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/bot/BotTiming.h"

namespace {

TEST(BotTiming, TheFirstAttemptIsCarefulAndEachRetryOfAStageKeepsAnotherTimingTheSameInEveryRun) {
    const BotTiming careful;
    for (int stage : {1, 34, 100}) {
        BotTiming first = BotTiming::ForAttempt(stage, 0);
        EXPECT_EQ(first.stopMargin, careful.stopMargin);
        EXPECT_EQ(first.passMargin, careful.passMargin);

        std::set<float> stops, passes;
        for (int attempt = 1; attempt < 20; ++attempt) {
            BotTiming t = BotTiming::ForAttempt(stage, attempt);
            EXPECT_GE(t.stopMargin, BotTiming::kRetryStopMin);
            EXPECT_LE(t.stopMargin, BotTiming::kRetryStopMax);
            EXPECT_GE(t.passMargin, BotTiming::kRetryPassMin);
            EXPECT_LE(t.passMargin, BotTiming::kRetryPassMax);
            stops.insert(t.stopMargin);
            passes.insert(t.passMargin);
            BotTiming again = BotTiming::ForAttempt(stage, attempt);
            EXPECT_EQ(again.stopMargin, t.stopMargin);
            EXPECT_EQ(again.passMargin, t.passMargin);
        }
        // A set drops exact repeats, so if two of the attempts 1 to 19 shared a margin, fewer than
        // 19 values would be left.
        EXPECT_EQ(stops.size(), 19u) << "stage " << stage << ": every retry another room";
        EXPECT_EQ(passes.size(), 19u) << "stage " << stage;
    }
    // Another stage, another series: a stage's retries do not repeat the one before it.
    EXPECT_NE(BotTiming::ForAttempt(34, 1).stopMargin, BotTiming::ForAttempt(35, 1).stopMargin);
}

}  // namespace
