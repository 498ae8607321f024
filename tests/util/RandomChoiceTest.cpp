/*
 * Checks weighted and uniform random picks, the shuffle, and the seeded generator that supplies
 * their draws. The pickers take the generator as an argument, so most tests pass one that replays
 * prepared numbers, and the result can be worked out by hand. Where a frequency or a range
 * matters, a real generator runs many times instead. A prepared generator uses up its numbers in
 * order, so each case builds a fresh one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/IntExtensions.h"
#include "util/ListExtensions.h"

namespace {

// A generator that hands out given values and notes the integer ranges asked for.
struct Scripted {
    std::vector<double> doubles;
    std::vector<int> ints;
    std::vector<std::pair<int, int>> ranges;
    size_t nd = 0, ni = 0;
    // at() throws once the prepared numbers run out, so a picker that draws more often than
    // planned fails the test. A generator without numbers proves that nothing was drawn.
    double NextDouble() { return doubles.at(nd++); }
    int Next(int min, int max) {
        ranges.emplace_back(min, max);
        return ints.at(ni++);
    }
};

struct Row {
    std::string name;
    float ratio = 0;
    bool operator==(const Row&) const = default;
};

TEST(RandomChooseRatio, RunningSumMustExceedTheDraw) {
    // The weights sum to 4 and the draw is u * 4. 0.2499 gives 0.9996, which a's running sum of 1
    // exceeds. 0.25 gives exactly 1, which neither a nor b (still 1) exceeds, so c is taken.
    const std::vector<Row> rows = {{"a", 1}, {"b", 0}, {"c", 3}};
    struct Case {
        double u;
        const char* expected;
    };
    for (Case c : {Case{0.0, "a"}, Case{0.2499, "a"}, Case{0.25, "c"}, Case{0.9999, "c"}}) {
        Scripted g{{c.u}};
        EXPECT_EQ(ListExtensions::RandomChooseRatio(rows, g).name, c.expected) << "u = " << c.u;
    }
}

TEST(RandomChooseRatio, WeightsOneZeroThreeDrawTheFirstAQuarterOfTheTime) {
    auto a = std::make_shared<Row>(Row{"a", 1});
    auto b = std::make_shared<Row>(Row{"b", 0});
    auto c = std::make_shared<Row>(Row{"c", 3});
    const std::vector<std::shared_ptr<Row>> rows = {a, b, c};
    // The fixed seed makes the count repeatable. About 10000 of the 40000 draws should pick the
    // first row, and the tolerance allows 400 either way.
    TimeSeededRandom g(2024);
    int firsts = 0, seconds = 0;
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) {
        auto row = ListExtensions::RandomChooseRatio(rows, g);
        firsts += row == a;
        seconds += row == b;
    }
    EXPECT_NEAR(firsts / double(draws), 0.25, 0.01);
    EXPECT_EQ(seconds, 0);
}

TEST(RandomChooseRatio, NothingToDrawGivesAnEmptyRow) {
    Scripted g{{0.5, 0.5}};
    EXPECT_EQ(ListExtensions::RandomChooseRatio(std::vector<std::shared_ptr<Row>>{}, g), nullptr);
    // With a sum of 0 the draw is 0 as well, and no running sum exceeds it. The result is then a
    // default-made element, which is null for a shared pointer.
    auto zero = std::make_shared<Row>(Row{"z", 0});
    EXPECT_EQ(ListExtensions::RandomChooseRatio(std::vector<std::shared_ptr<Row>>{zero, zero}, g), nullptr);
}

TEST(RandomChooseRatio, SeveralRowsAreDistinct) {
    const std::vector<Row> rows = {{"a", 1}, {"b", 1}, {"c", 2}};
    // First draw from all (sum 4): 0.5 -> c. Then from a, b (sum 2): 0.6 -> b.
    Scripted g{{0.5, 0.6}};
    // The result keeps the order of the draws, c before b, and not that of the list.
    EXPECT_EQ(ListExtensions::RandomChooseRatio(rows, 2, g), (std::vector<Row>{{"c", 2}, {"b", 1}}));
    Scripted unused;
    EXPECT_EQ(ListExtensions::RandomChooseRatio(rows, 4, unused), rows)
        << "fewer rows than asked: the list itself";
}

TEST(IntRandomChooseRatio, DrawsFromOneToTheSum) {
    const std::vector<int> weights = {1, 0, 3};
    struct Case {
        int a;
        int expected;
    };
    // Here the running sum only has to reach the draw. The sums are 1, 1, 4, so 1 picks index 0
    // while 2 and 4 pick index 2; the zero weight at index 1 is passed over.
    for (Case c : {Case{1, 0}, Case{2, 2}, Case{4, 2}}) {
        Scripted g{{}, {c.a}};
        EXPECT_EQ(IntExtensions::RandomChooseRatio(weights, g), c.expected) << "a = " << c.a;
        EXPECT_EQ(g.ranges[0], std::make_pair(1, 5)) << "a in [1, sum]";
    }
    // No integers are prepared, so a sum of 0 must return -1 before any draw is made.
    Scripted none;
    EXPECT_EQ(IntExtensions::RandomChooseRatio({0, 0}, none), -1);
    EXPECT_EQ(IntExtensions::RandomChooseRatio({}, none), -1);
}

TEST(Shuffle, SwapsFromTheLastIndexDown) {
    std::vector<std::string> list = {"a", "b", "c"};
    // Index 2 swaps with 0 and gives c, b, a; then index 1 swaps with 0 and gives b, c, a. The
    // upper bound of each range is exclusive, so an element may also stay in place.
    Scripted g{{}, {0, 0}};
    ListExtensions::Shuffle(list, g);
    EXPECT_EQ(g.ranges, (std::vector<std::pair<int, int>>{{0, 3}, {0, 2}}));
    EXPECT_EQ(list, (std::vector<std::string>{"b", "c", "a"}));
}

TEST(RandomChoose, CountsAndEmptyLists) {
    const std::vector<int> list = {10, 20, 30, 40};
    TimeSeededRandom g(7);
    EXPECT_TRUE(ListExtensions::RandomChoose(list, 0, g).empty());
    EXPECT_TRUE(ListExtensions::RandomChoose(list, -2, g).empty());
    EXPECT_EQ(ListExtensions::RandomChoose(list, 9, g), list);
    for (int i = 0; i < 50; ++i) {
        auto three = ListExtensions::RandomChoose(list, 3, g);
        ASSERT_EQ(three.size(), 3u);
        // The list's values all differ, so unequal results mean that no position was picked twice.
        EXPECT_NE(three[0], three[1]);
        EXPECT_NE(three[0], three[2]);
        EXPECT_NE(three[1], three[2]);
    }
    EXPECT_THROW(ListExtensions::RandomChoose(std::vector<int>{}, g), std::out_of_range);
    EXPECT_THROW(ListExtensions::Head(std::vector<int>{}), std::out_of_range);
    EXPECT_EQ(ListExtensions::Back(list), 40);
    EXPECT_EQ(ListExtensions::Tail(list), (std::vector<int>{20, 30, 40}));
}

TEST(TimeSeededRandom, StaysInItsRanges) {
    TimeSeededRandom g;
    for (int i = 0; i < 10000; ++i) {
        double d = g.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        int n = g.Next(-3, 4);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 4);
    }
    // An empty range returns its lower bound, although the upper bound is otherwise excluded.
    EXPECT_EQ(g.Next(5, 5), 5);
    TimeSeededRandom x(99), y(99);
    EXPECT_EQ(x.NextDouble(), y.NextDouble()) << "a seed repeats its stream";
}

// A seeded run (--seed) repeats the draws of its fresh generators, each of them still its own stream.
TEST(TimeSeededRandom, FixedSeedsRepeatTheFreshGeneratorsOfARun) {
    auto firstDraws = [] {
        TimeSeededRandom::FixSeeds(5);
        std::vector<double> draws;
        // Each pass makes a new generator and takes just its first draw, so the three values
        // compare three seeds and not three steps of one stream.
        for (int i = 0; i < 3; ++i) draws.push_back(TimeSeededRandom().NextDouble());
        return draws;
    };
    std::vector<double> run = firstDraws();
    EXPECT_EQ(firstDraws(), run);
    EXPECT_NE(run[0], run[1]);
    EXPECT_NE(run[1], run[2]);
}

}  // namespace
