/*
 * Pins the coin and gacha formulas with plain input and output rows, including the steps where
 * they change slope, their caps, and counts far outside normal play.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/flow/GameLogic.h"

namespace {

// One row for all the tables. `b` is read only by the ad reward test, and the others leave it at
// 0.
struct Case {
    int a;
    int b;
    int expected;
};

TEST(GameLogic, StageCoinIsOneAtEveryStage) {
    for (int stage : {1, 2, 50, 1000}) EXPECT_EQ(GameLogic::CalcStageCoin(stage), 1) << "stage " << stage;
}

// The rows fit 5 + 2 * (stage / 3) in whole numbers: stage 5 gives 7 and stage 68 gives 49. Stage
// 69 would give 51 and is held to 50.
TEST(GameLogic, ResultCoinGrowsEveryThirdStageUpToFifty) {
    for (Case c : {Case{1, 0, 5},
                   {2, 0, 5},
                   {3, 0, 7},
                   {5, 0, 7},
                   {6, 0, 9},
                   {30, 0, 25},
                   {66, 0, 49},
                   {68, 0, 49},
                   {69, 0, 50},
                   {1000, 0, 50}})
        EXPECT_EQ(GameLogic::CalcResultCoin(c.a), c.expected) << "stage " << c.a;
}

// The rows fit 30 + 30 * n * n up to four owned, so 4 gives 510, and 30 + 40 * n * n from five on,
// so 5 gives 1030.
TEST(GameLogic, GachaCostSteepensAfterFourOwned) {
    for (Case c : {Case{0, 0, 30}, {1, 0, 60}, {4, 0, 510}, {5, 0, 1030}, {10, 0, 4030}})
        EXPECT_EQ(GameLogic::CalcGachaCost(c.a), c.expected) << "owned " << c.a;
}

// In these rows each ad adds 20, as from 160 to 180 at four draws, and 300 is the ceiling.
TEST(GameLogic, GachaAdRewardCountsDrawsBeyondTwoAndIsCapped) {
    // {adCount, gachaCount, reward}
    for (Case c :
         {Case{0, 0, 70}, {0, 3, 70}, {5, 0, 170}, {0, 4, 160}, {1, 4, 180}, {0, 5, 300}, {2, 7, 300}})
        EXPECT_EQ(GameLogic::GachaAdReward(c.a, c.b), c.expected) << "ads " << c.a << ", draws " << c.b;
}

TEST(GameLogic, CountsFromADamagedRecordNeverOverflow) {
    constexpr int kMax = std::numeric_limits<int>::max();
    EXPECT_EQ(GameLogic::CalcGachaCost(kMax), kMax);
    EXPECT_EQ(GameLogic::CalcGachaCost(100'000), kMax) << "400 billion, held to an int";
    EXPECT_EQ(GameLogic::GachaAdReward(kMax, kMax), 300);
    EXPECT_EQ(GameLogic::CalcResultCoin(kMax), 50);
}

}  // namespace
