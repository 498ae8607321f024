// Counting labels over stepped frames at 60 frames per second: the numbers on the way, the
// exact final number, the one callback, restarts and hidden labels.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ui/CountUp.h"
#include "game/ui/RichTextWithCountUpInt.h"
#include "game/ui/TextWithCountUp.h"
#include "game/ui/TextWithCountUpFloat.h"
#include "game/ui/TextWithCountUpInfiniteFloat.h"
#include "game/ui/TextWithCountUpInt.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::test::TestWorld;

// The number is from + (to - from) x t, cut to a whole number. From INT_MIN to INT_MAX the
// difference is 4294967295, too wide for 32 bits. Near two thousand million, floats lie 128 apart,
// so arithmetic in float would end on 2000000000 and miss 2000000001.
TEST(CountUp, WholeNumbersTruncateTowardZeroAndEndOnTheTarget) {
    struct Case {
        int32_t from, to;
        float t;
        int32_t expected;
    } cases[] = {
        {10, 11, 0.999f, 10},            // shows the start until the very end
        {10, 11, 1, 11},                 // ...and the target at t = 1
        {100, 50, 0.51f, 74},            // counts down (74.5 truncated)
        {-10, 10, 0.475f, 0},            // -0.5 truncates toward zero, not down to -1
        {-10, 10, 0.25f, -5},            //
        {0, 100, 1.5f, 100},             // t is clamped
        {0, 100, -1, 0},                 //
        {INT_MIN, INT_MAX, 1, INT_MAX},  // the difference does not overflow
        {0, 2000000001, 1, 2000000001},  // beyond a float's exact integers
        {7, 7, 0.5f, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountUp::IntAt(c.from, c.to, c.t), c.expected) << c.from << " -> " << c.to << " at " << c.t;
}

// The ends are compared with EXPECT_EQ, not EXPECT_FLOAT_EQ, because from + (to - from) can miss
// the target by a rounding step. The last line, with t = 3, shows that t is clamped.
TEST(CountUp, DecimalsEndExactlyOnTheTarget) {
    EXPECT_EQ(CountUp::FloatAt(0.1f, 0.7f, 1), 0.7f);
    EXPECT_EQ(CountUp::FloatAt(0.1f, 0.7f, 0), 0.1f);
    EXPECT_FLOAT_EQ(CountUp::FloatAt(1, 2, 0.25f), 1.25f);
    EXPECT_EQ(CountUp::FloatAt(1, 2, 3), 2.0f);
}

// The whole-number labels, plain and rich, behave the same.
template <class Label>
class CountUpIntLabel : public ::testing::Test {
protected:
    // The label is created in the constructor's body, when the world w already exists, as objects
    // are created in a running world.
    CountUpIntLabel() { label = GameObject::Create("Coins")->AddComponent<Label>(); }
    TestWorld w;
    Label* label = nullptr;
};

using IntLabels = ::testing::Types<TextWithCountUpInt, RichTextWithCountUpInt>;
// Runs each TYPED_TEST below once for each of the two label types. The tests write this-> because
// the fixture depends on the type parameter, so its members are not found by plain name.
TYPED_TEST_SUITE(CountUpIntLabel, IntLabels);

// At 60 frames a second, 15 frames are a quarter of the way from 1000 to 2000, so 1250, and 30
// frames give 1500. The tolerance of 1 covers truncation and rounded frame times. The last 31
// steps make 61, one more than the count needs.
TYPED_TEST(CountUpIntLabel, CountsThroughTheMiddleAndEndsExactlyWithOneCallback) {
    auto* label = this->label;
    label->ChangeValue("{0:N0}", 1000);
    EXPECT_EQ(label->text, "1,000");
    int calls = 0;
    label->CountUpAnimation("{0:N0}", 2000, 1.0f, [&] { ++calls; });
    EXPECT_EQ(label->text, "1,000") << "the first step shows the start";
    this->w.Step(15);
    EXPECT_NEAR(label->value, 1250, 1);
    this->w.Step(15);
    EXPECT_NEAR(label->value, 1500, 1);
    EXPECT_EQ(calls, 0);
    this->w.Step(31);
    EXPECT_EQ(label->value, 2000);
    EXPECT_EQ(label->text, "2,000");
    EXPECT_EQ(calls, 1);
    this->w.Step(30);
    EXPECT_EQ(calls, 1) << "the callback runs once";
}

TYPED_TEST(CountUpIntLabel, CountsDownAndNeverPassesEitherEnd) {
    auto* label = this->label;
    label->ChangeValue("{0}", 100);
    label->CountUpAnimation("{0}", 50, 0.5f);
    int last = label->value;
    // The count takes 30 frames, so the last ten also check that the number stays at 50 once it is
    // over.
    for (int i = 0; i < 40; ++i) {
        this->w.Step();
        EXPECT_LE(label->value, last);
        EXPECT_GE(label->value, 50);
        last = label->value;
    }
    EXPECT_EQ(label->text, "50");
}

// Truncation keeps every value between 10 and 11 at 10, so the text must not change before the
// count is complete.
TYPED_TEST(CountUpIntLabel, OneMoreShowsTheOldNumberUntilTheEnd) {
    auto* label = this->label;
    label->ChangeValue("{0}", 10);
    bool done = false;
    label->CountUpAnimation("{0}", 11, 0.5f, [&] { done = true; });
    // The bound on the frame count stops the loop if the callback never comes. It and the checks
    // below rely on frames being counted from zero in a new world.
    while (!done && engine::Time::frameCount() < 100) {
        EXPECT_EQ(label->text, "10");
        this->w.Step();
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(label->text, "11");
    EXPECT_GE(engine::Time::frameCount(), 30) << "0.5 s at 60 frames per second";
    EXPECT_LE(engine::Time::frameCount(), 31);
}

// After 30 of 60 frames the first count is near 500. The second runs from there to 0, so 15 frames
// later a quarter is gone: from 500 it would be at 375. The first callback is dropped, not called
// early.
TYPED_TEST(CountUpIntLabel, ASecondCountStartsFromTheNumberShownAndStopsTheFirst) {
    auto* label = this->label;
    label->ChangeValue("+{0}", 0);
    int firstCalls = 0, secondCalls = 0;
    label->CountUpAnimation("+{0}", 1000, 1.0f, [&] { ++firstCalls; });
    this->w.Step(30);
    int shown = label->value;
    ASSERT_GT(shown, 400);
    ASSERT_LT(shown, 600);
    label->CountUpAnimation("+{0}", 0, 1.0f, [&] { ++secondCalls; });
    EXPECT_EQ(label->text, "+" + std::to_string(shown)) << "no jump back to the first start";
    this->w.Step(15);
    EXPECT_LT(label->value, shown) << "the first count no longer pushes the number up";
    EXPECT_NEAR(label->value, shown * 0.75, 1);
    this->w.Step(60);
    EXPECT_EQ(label->text, "+0");
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
}

// The ten frames before and the 70 after add up to more than the 60 of the count, so its end would
// have shown if it were still running.
TYPED_TEST(CountUpIntLabel, ChangeValueDuringACountStopsIt) {
    auto* label = this->label;
    bool called = false;
    label->CountUpAnimation("{0}", 500, 1.0f, [&] { called = true; });
    this->w.Step(10);
    label->ChangeValue("{0}", 42);
    EXPECT_EQ(label->text, "42");
    this->w.Step(70);
    EXPECT_EQ(label->text, "42");
    EXPECT_EQ(label->value, 42);
    EXPECT_FALSE(called);
}

// The callback runs inside the call, before any frame is stepped. The text and the stored value
// then differ, 90 against 5, and showing the label again neither restarts the count nor corrects
// the text.
TYPED_TEST(CountUpIntLabel, AHiddenLabelShowsTheTargetAtOnceAndKeepsItsValue) {
    auto* label = this->label;
    label->ChangeValue("{0}", 5);
    label->gameObject()->SetActive(false);
    int calls = 0;
    label->CountUpAnimation("{0}", 90, 1.0f, [&] { ++calls; });
    EXPECT_EQ(label->text, "90");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(label->value, 5) << "only a count or ChangeValue stores the number";
    label->gameObject()->SetActive(true);
    this->w.Step(70);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(label->text, "90");
}

// Unlike a count started on a hidden label, one that is cut off by hiding stays at the number it
// had reached, does not resume and drops its callback. A caller must not depend on the callback if
// the label can be hidden meanwhile.
TYPED_TEST(CountUpIntLabel, DeactivatingTheLabelEndsTheCount) {
    auto* label = this->label;
    bool called = false;
    label->CountUpAnimation("{0}", 100, 1.0f, [&] { called = true; });
    this->w.Step(30);
    std::string shown = label->text;
    label->gameObject()->SetActive(false);
    this->w.Step(60);
    label->gameObject()->SetActive(true);
    this->w.Step(60);
    EXPECT_EQ(label->text, shown);
    EXPECT_FALSE(called);
}

// Counts follow scaled time, unlike the caption reveals. Ten frames are done before the pause, so
// 50 remain and the 90 stepped afterwards are ample.
TYPED_TEST(CountUpIntLabel, StandsStillWhileTheTimeScaleIsZero) {
    auto* label = this->label;
    label->CountUpAnimation("{0}", 600, 1.0f);
    this->w.Step(10);
    int shown = label->value;
    engine::Time::SetTimeScale(0);
    this->w.Step(60);
    EXPECT_EQ(label->value, shown) << "not a frame further once the game is paused";
    engine::Time::SetTimeScale(1);
    this->w.Step(90);
    EXPECT_EQ(label->value, 600);
}

TEST(TextWithCountUpFloat, CountsDecimalsWithItsFormatAndEndsOnTheTarget) {
    TestWorld w;
    auto* label = GameObject::Create("Height")->AddComponent<TextWithCountUpFloat>();
    label->ChangeValue("{0:F1}m", 0.5f);
    EXPECT_EQ(label->text, "0.5m");
    label->CountUpAnimation("{0:F1}m", 2.5f, 1.0f);
    w.Step(30);
    // One frame moves the number by 2 / 60, about 0.033, so the tolerance allows for being one
    // frame off.
    EXPECT_NEAR(label->value, 1.5f, 0.04f);
    w.Step(31);
    EXPECT_EQ(label->value, 2.5f);
    EXPECT_EQ(label->text, "2.5m");

    // A restart continues from what is shown; a hidden label jumps and keeps its value.
    label->CountUpAnimation("{0:F2}", 0.3f, 0.5f);
    w.Step(31);
    EXPECT_EQ(label->text, "0.30");
    label->gameObject()->SetActive(false);
    label->CountUpAnimation("{0:F2}", 9.0f, 0.5f);
    EXPECT_EQ(label->text, "9.00");
    EXPECT_EQ(label->value, 0.3f);
}

// This label is given both ends of the count, so a new one starts from its own first number and
// not from what is shown. Whole numbers and decimals go through the same method name.
TEST(TextWithCountUp, CountsBetweenTheGivenNumbersAndEndsOnTheLast) {
    TestWorld w;
    auto* label = GameObject::Create("Score")->AddComponent<TextWithCountUp>();
    label->CountUpAnimation("{0:N0}", int32_t{0}, int32_t{12000}, 1.0f);
    EXPECT_EQ(label->text, "0");
    w.Step(30);
    EXPECT_NE(label->text, "0");
    EXPECT_NE(label->text, "12,000");
    w.Step(31);
    EXPECT_EQ(label->text, "12,000");

    // A new count replaces the running one: the first one's end never writes over it.
    label->CountUpAnimation("{0}", int32_t{0}, int32_t{100}, 1.0f);
    // The first count has 50 frames left here. The 15 and 60 steps below go past its end, so a
    // first count still running would overwrite the "2.0".
    w.Step(10);
    label->CountUpAnimation("{0:F1}", 1.0f, 2.0f, 0.5f);
    w.Step(15);
    // The text has one decimal, so this tolerance accepts 1.5 alone.
    EXPECT_NEAR(std::stof(label->text), 1.5f, 0.05f);
    w.Step(60);
    EXPECT_EQ(label->text, "2.0");

    label->gameObject()->SetActive(false);
    label->CountUpAnimation("{0}", int32_t{3}, int32_t{7}, 1.0f);
    EXPECT_EQ(label->text, "7");
}

// The number is cut, not rounded, to one decimal: 98765 is 9.8765 ten-thousands, shown as 9.8, and
// 98.765 thousands, shown as 98.7. At this size isFloat makes no difference to the text.
TEST(TextWithCountUpInfiniteFloat, ShowsItsFormAndCountsToTheExactTarget) {
    TestWorld w;
    auto* label = engine::GameObject::Create("Score")->AddComponent<TextWithCountUpInfiniteFloat>();
    struct Case {
        bool isFloat, isChinese;
        const char* expected;
    } forms[] = {
        {true, true, "9.8万"},
        {true, false, "98.7K"},
        {false, true, "9.8万"},
        {false, false, "98.7K"},
    };
    // The last row leaves both flags false, and the checks after the loop rely on that for their K
    // and M forms.
    for (const Case& c : forms) {
        label->isFloat = c.isFloat;
        label->isChineseNumerals = c.isChinese;
        label->ChangeValue("x{0}", InfiniteFloat(98765));
        EXPECT_EQ(label->text, std::string("x") + c.expected) << c.isFloat << c.isChinese;
    }
    label->ChangeValue("{0}", InfiniteFloat(1000));
    label->CountUpAnimation("{0}", InfiniteFloat(3000), 1.0f);
    w.Step(30);
    // Halfway from 1000 to 3000 is 2000. The wide bounds only ask that the count is well under way
    // and not yet near its end.
    EXPECT_GT(label->value, InfiniteFloat(1500));
    EXPECT_LT(label->value, InfiniteFloat(2500));
    w.Step(40);
    EXPECT_EQ(label->value, InfiniteFloat(3000));
    EXPECT_EQ(label->text, "3.0K");

    label->gameObject()->SetActive(false);
    // The pair stands for 5 x 10^6, hence the text "5.0M".
    label->CountUpAnimation("{0}", InfiniteFloat(5.0f, 6), 1.0f);
    EXPECT_EQ(label->text, "5.0M") << "a hidden label shows the target at once";
    EXPECT_EQ(label->value, InfiniteFloat(3000)) << "and keeps its stored number";
}

}  // namespace
