// The stage's generator, its stage row and its block list.
#include <gtest/gtest.h>

#include "game/climb/RadishManager.h"
#include "game/climb/StageRandom.h"
#include "tests/game/climb/RadishManagerTestWorld.h"
#include "tests/support/TestWorld.h"

using radish_test::BlockRow;
using radish_test::StageRow;

namespace {

// Order and repeats are kept, so a whole assembled list can be compared in one expectation. The
// list must hold no null rows.
std::vector<int> Ids(const RadishManager::StageBlockDataList& list) {
    std::vector<int> ids;
    for (auto& row : list) ids.push_back(row->id);
    return ids;
}

}  // namespace

TEST(StageRandom, FollowsTheDocumentedSplitmixSteps) {
    // splitmix64's well-known first output from state 0.
    EXPECT_EQ(StageRandom(0).NextUInt64(), 0xE220A8397B1DCDAFull);

    StageRandom one(1);
    EXPECT_EQ(one.NextUInt64(), 0x910A2DEC89025CC1ull);
    EXPECT_EQ(one.NextUInt64(), 0xBEEB8DA1658EEC67ull);
    EXPECT_EQ(one.NextUInt64(), 0xF893A2EEFB32555Eull);

    // The top 24 bits of 0x910A2DEC89025CC1 are 9505325.
    EXPECT_EQ(StageRandom(1).NextFloat(), 9505325.0f / 16777216.0f);

    // The values fit scaling the fraction, not a remainder: the first draw is about 0.567 of the
    // range, times 3 is 1.7, giving 1, and the second is 0.746, times 3 is 2.2, giving 2. A
    // remainder by 3 would make the first one 2.
    StageRandom ints(1);
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(ints.NextInt(3));
    EXPECT_EQ(draws, (std::vector<int>{1, 2, 2, 1, 1, 2}));

    // A negative stage number seeds with its 32-bit pattern.
    EXPECT_EQ(StageRandom(-1).NextUInt64(), 0x73B13BA2AFF181C0ull);
    EXPECT_THROW(StageRandom(1).NextInt(0), std::invalid_argument);
}

TEST(StageRandom, FloatsStayBelowOneAndIntsInRange) {
    // The upper bound matters to the weighted choice: a float of exactly 1 would put its threshold
    // at the total weight, which no running sum exceeds.
    StageRandom random(30);
    for (int i = 0; i < 10000; ++i) {
        float f = random.NextFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        int n = random.NextInt(7);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 7);
    }
}

TEST(StageAssembly, StageRowIsTheLastOneNotAboveTheStage) {
    // Rows begin at stages 1, 3 and 10. Stage 9 still belongs to row 2, since row 3 begins one
    // stage later, and stage 500 shows that the last row has no upper end.
    RadishManager::StageDataList rows = {StageRow(1, 1, "1"), StageRow(2, 3, "1"), StageRow(3, 10, "", 4)};
    struct Case {
        int stage;
        int rowId;
    };
    for (Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{9, 2}, Case{10, 3}, Case{500, 3}})
        EXPECT_EQ(RadishManager::GetStageData(c.stage, rows)->id, c.rowId) << "stage " << c.stage;
    try {
        RadishManager::GetStageData(0, rows);
        FAIL() << "stage 0 has no row";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("stage 0"), std::string::npos) << e.what();
    }
}

TEST(StageAssembly, FixedStageTakesTheListedBlocksWithoutDrawing) {
    engine::test::TestWorld w;
    StageRandom random(5);
    RadishManager::StageBlockDataList rows = {BlockRow(3), BlockRow(7, {.ratio = 2}),
                                              BlockRow(7, {.ratio = 9})};
    // A filled id list with a block count of 0 makes the stage fixed. Repeats stay in place, and
    // the two rows with id 7 can be told apart by pointer alone.
    auto list = RadishManager::GetStageBlockList(5, *StageRow(1, 1, "3,3,7", 0), rows, random);
    EXPECT_EQ(Ids(list), (std::vector<int>{3, 3, 7}));
    EXPECT_EQ(list[2], rows[1]) << "the first row with the id";
    // Both generators started from seed 5, so equal next values mean the assembly consumed
    // nothing.
    EXPECT_EQ(random.NextUInt64(), StageRandom(5).NextUInt64()) << "no draw was taken";

    // An id the sheet tool would refuse leaves its body bare, logged, and the stage still builds.
    EXPECT_EQ(Ids(RadishManager::GetStageBlockList(5, *StageRow(8, 1, "4,3", 0), rows, random)),
              (std::vector<int>{3}));
    EXPECT_TRUE(w.LoggedContaining("stage 5: StageData row 8 names no stage block with id 4"));
}

TEST(StageAssembly, WeightedChoiceTakesTheFirstRunningSumAboveTheThreshold) {
    RadishManager::StageBlockDataList pool = {BlockRow(1, {.ratio = 1}), BlockRow(2, {.ratio = 0}),
                                              BlockRow(3, {.ratio = 2}), BlockRow(4, {.ratio = 1})};
    // Total 4: row 1 takes thresholds [0, 1), row 2 none, row 3 [1, 3), row 4 [3, 4).
    struct Case {
        float r;
        int id;
    };
    // The threshold is r times the total of 4. At 0.2499 it is 0.9996, below row 1's sum of 1; at
    // 0.25 it is exactly 1, which neither row 1 nor the weightless row 2 exceeds, so row 3 with
    // sum 3 is taken. The last r is the largest fraction 24 bits can give, and its threshold still
    // stays under 4.
    for (Case c : {Case{0.0f, 1}, Case{0.2499f, 1}, Case{0.25f, 3}, Case{0.7499f, 3}, Case{0.75f, 4},
                   Case{16777215.0f / 16777216.0f, 4}})
        EXPECT_EQ(RadishManager::ChooseByRatio(pool, c.r)->id, c.id) << "r = " << c.r;
    // Null is the answer for an empty pool and for one whose weights add up to 0, so callers have
    // to handle it.
    EXPECT_EQ(RadishManager::ChooseByRatio({}, 0.5f), nullptr);
    EXPECT_EQ(RadishManager::ChooseByRatio({BlockRow(1, {.ratio = 0})}, 0.0f), nullptr);
}

TEST(StageAssembly, RandomBlocksFollowStageRangeRoomAndWhitelists) {
    RadishManager::StageBlockDataList rows = {
        BlockRow(10, {.ratio = 5, .beginStage = 0}),        // never drawn at random
        BlockRow(11, {.ratio = 1, .whiteList = "12"}),      // forces 12 next
        BlockRow(12, {.ratio = 1, .isChooseable = false}),  // only through a whitelist
        BlockRow(13, {.ratio = 5, .beginStage = 9}),        // starts after this stage
        BlockRow(14, {.ratio = 5, .endStage = 4}),          // ended before it
        BlockRow(15, {.ratio = 5, .length = 3}),            // too long for 2 blocks
    };
    // The outcome does not depend on the seed: block 11 is the one candidate for the first place,
    // and its whitelist leaves block 12 alone for the second.
    StageRandom random(5);
    EXPECT_EQ(Ids(RadishManager::GetStageBlockList(5, *StageRow(1, 1, "", 2), rows, random)),
              (std::vector<int>{11, 12}));

    // The whitelist's block must still be in the stage's range: out of it, nothing may follow
    // block 11, and the pick logs that and takes a chooseable block instead.
    engine::test::TestWorld w;
    rows[2]->beginStage = 6;
    random = StageRandom(5);
    EXPECT_EQ(Ids(RadishManager::GetStageBlockList(5, *StageRow(1, 1, "", 2), rows, random)),
              (std::vector<int>{11, 11}));
    EXPECT_TRUE(w.LoggedContaining("stage 5: block 2 of 2, after block 11 (whitelist \"12\"): no candidate"));
}

TEST(StageAssembly, APickWithNothingToDrawFallsBackStepByStep) {
    engine::test::TestWorld w;
    auto after = BlockRow(1, {.whiteList = "9"});  // block 9 is never a candidate below
    struct Case {
        const char* what;
        RadishManager::StageBlockDataList candidates;
        float r;
        int id;  // 0: nothing fits
    };
    // In the second case the weights are 1 and 3, the threshold 2 and the sums 1 and 4, so block
    // 3. In the third the chooseable block weighs 0, so block 2 is drawn although it is not
    // chooseable. In the fourth, half of three places falls on the second.
    const Case cases[] = {
        {"the whitelist's pool draws as it is",
         {BlockRow(2), BlockRow(9, {.ratio = 1, .isChooseable = false})},
         0.5f,
         9},
        {"then the chooseable candidates that fit",
         {BlockRow(2, {.ratio = 1}), BlockRow(3, {.ratio = 3}), BlockRow(4, {.length = 2})},
         0.5f,
         3},
        {"then any candidate that fits, by ratio",
         {BlockRow(2, {.isChooseable = false}), BlockRow(3, {.ratio = 0})},
         0.9f,
         2},
        {"then by place when no candidate has a positive ratio",
         {BlockRow(2, {.ratio = 0}), BlockRow(3, {.ratio = 0}), BlockRow(4, {.ratio = 0})},
         0.5f,
         3},
        {"and nothing when no candidate fits the room",
         {BlockRow(2, {.length = 2}), BlockRow(3, {.length = 3})},
         0.5f,
         0},
    };
    for (const Case& c : cases) {
        // The place counts from 0, so place 3 of 4 leaves room 1 and a block of length 2 cannot
        // fit; the log counts from 1.
        auto pick = RadishManager::PickFollowing(7, c.candidates, after.get(), 3, 4, c.r);
        EXPECT_EQ(pick ? pick->id : 0, c.id) << c.what;
    }
    EXPECT_TRUE(w.LoggedContaining("stage 7: block 4 of 4, after block 1 (whitelist \"9\")"));

    // A stage where nothing fits past some place leaves the bodies above bare.
    StageRandom random(7);
    // A pick moves on by one place whatever its length. The room is 3, then 2, then 1, so the
    // block of length 2 fits twice and the third place stays empty.
    auto list =
        RadishManager::GetStageBlockList(7, *StageRow(1, 1, "", 3), {BlockRow(5, {.length = 2})}, random);
    EXPECT_EQ(Ids(list), (std::vector<int>{5, 5}));
    EXPECT_TRUE(w.LoggedContaining("stage 7: no candidate block fits block 3 of 3 (room 1)"));
}

TEST(StageAssembly, RandomPicksDrawOncePerBlockInOrder) {
    RadishManager::StageBlockDataList rows = {BlockRow(1, {.ratio = 3}), BlockRow(2, {.ratio = 1}),
                                              BlockRow(3, {.ratio = 2, .length = 2})};
    StageRandom random(42);
    auto list = RadishManager::GetStageBlockList(42, *StageRow(1, 1, "", 4), rows, random);

    // Replays the draws: block i may take row 3 only while two places are left above it.
    StageRandom replay(42);
    std::vector<int> expected;
    // The pool keeps the sheet's order, because running sums depend on it. The total weight is 6
    // while row 3 fits and 4 for the last block.
    for (int i = 0; i < 4; ++i) {
        RadishManager::StageBlockDataList pool = {rows[0], rows[1]};
        if (4 - i >= 2) pool.push_back(rows[2]);
        expected.push_back(RadishManager::ChooseByRatio(pool, replay.NextFloat())->id);
    }
    EXPECT_EQ(Ids(list), expected);
    EXPECT_EQ(random.NextUInt64(), replay.NextUInt64()) << "exactly one draw per block";
}
