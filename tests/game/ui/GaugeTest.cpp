/*
 * Three gauge components share one bar, and the tests read back what each does to it: its rect
 * size, its image's fill amount, or the fraction the gauge remembers. A gauge measures the bar's
 * full size at its first Initialize and draws later fractions against that size. GaugeAnimation
 * then moves the fraction a little on each Step until the target is reached. Each case builds its
 * own GaugeWorld, because a size already taken is not measured again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GaugeImage.h"
#include "game/ui/GaugeX.h"
#include "game/ui/GaugeY.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using engine::test::TestWorld;

// Quarter-second frames add up exactly, so an animation's values land on round fractions.
constexpr float kFrame = 0.25f;

// A 500 x 60 panel holding a bar that stretches across it less 50 on each side (400 x 40,
// sizeDelta (-100, -20)), pivoted at its left edge, and the three gauges pointing at it.
struct GaugeWorld : TestWorld {
    RectTransform* bar = nullptr;
    GaugeX* gaugeX = nullptr;
    GaugeY* gaugeY = nullptr;
    GaugeImage* gaugeImage = nullptr;
    engine::Image* fill = nullptr;
    // With the pivot on the left edge, x -200 puts a 400 wide bar from -200 to 200 about its
    // parent's origin. The y of 3 tells going back to this place from going to zero.
    const Vector3 barPosition{-200, 3, 0};

    // The stretched anchors make the rect the panel size plus sizeDelta: 500 - 100 = 400 wide and
    // 60 - 20 = 40 high. The gauges get their pointers last and measure nothing until a test calls
    // Initialize.
    GaugeWorld() : TestWorld(kFrame) {
        auto* panel = GameObject::Create("Panel")->AddComponent<RectTransform>();
        panel->SetSizeDelta({500, 60});
        GameObject* barObject = GameObject::Create("Bar");
        bar = barObject->AddComponent<RectTransform>();
        bar->SetParent(panel, false);
        bar->SetAnchorMin({0, 0});
        bar->SetAnchorMax({1, 1});
        bar->SetPivot({0, 0.5f});
        bar->SetSizeDelta({-100, -20});
        bar->SetLocalPosition(barPosition);
        fill = barObject->AddComponent<engine::Image>();

        GameObject* gauges = GameObject::Create("Gauges");
        gaugeX = gauges->AddComponent<GaugeX>();
        gaugeY = gauges->AddComponent<GaugeY>();
        gaugeImage = gauges->AddComponent<GaugeImage>();
        gaugeX->gauge = bar;
        gaugeY->gauge = bar;
        gaugeImage->gauge = fill;
    }
    // Reads the resulting rect, not sizeDelta, which is negative here: a bar 100 wide in the 500
    // panel has a sizeDelta.x of -400.
    Vector2 BarSize() const { return {bar->rect().width, bar->rect().height}; }
};

// X is held between 0 and the full width, so 1.5 gives 400 and -0.2 gives 0. Y is held at the top
// only: 1.5 gives 40, but -0.2 gives -0.2 * 40 = -8. The other axis keeps its size throughout.
TEST(Gauges, BarsShowTheirFractionOfTheSizeTakenAtInitialisation) {
    struct Case {
        const char* gauge;
        float p;
        Vector2 size;
    } cases[] = {
        {"X", 0.25f, {100, 40}}, {"X", 1.5f, {400, 40}}, {"X", -0.2f, {0, 40}},
        {"Y", 0.5f, {400, 20}},  {"Y", 1.5f, {400, 40}}, {"Y", -0.2f, {400, -8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gauge) + " at " + std::to_string(c.p));
        GaugeWorld w;
        // The std::string makes this compare text, not pointers. The cast is needed because
        // GaugeX* and GaugeY* have no common type for the conditional.
        GaugeParent* gauge = c.gauge == std::string("X") ? static_cast<GaugeParent*>(w.gaugeX) : w.gaugeY;
        gauge->Initialize(1);
        // Whatever moved the bar meanwhile, each update puts it back where it was at first.
        w.bar->SetLocalPosition({7, 7, 0});
        gauge->UpdateGauge(c.p);
        EXPECT_FLOAT_EQ(w.BarSize().x, c.size.x);
        EXPECT_FLOAT_EQ(w.BarSize().y, c.size.y);
        EXPECT_EQ(w.bar->localPosition(), w.barPosition);
        EXPECT_FLOAT_EQ(gauge->Percentage(), c.p) << "the fraction is kept as given";
    }
}

// Initialize(0.5) leaves the bar 200 x 20, yet GaugeSize stays 400 and 40, so the size is measured
// before the bar is drawn. Measuring again at the second Initialize would take 200 as full.
TEST(Gauges, FullSizeIsTheBarsWidthNotItsSizeDeltaAndIsTakenOnce) {
    GaugeWorld w;
    w.gaugeX->Initialize(0.5f);
    w.gaugeY->Initialize(0.5f);
    EXPECT_FLOAT_EQ(w.gaugeX->GaugeSize(), 400);
    EXPECT_FLOAT_EQ(w.gaugeY->GaugeSize(), 40);
    w.gaugeX->Initialize(1);
    EXPECT_FLOAT_EQ(w.gaugeX->GaugeSize(), 400) << "a second Initialize keeps the first size";
    EXPECT_FLOAT_EQ(w.BarSize().x, 400);
}

// Unlike the X and Y bars, the image gauge does not limit what it draws: 1.2 reaches fillAmount as
// 1.2.
TEST(Gauges, ImageGaugeSetsTheFillAmountAsGiven) {
    for (float p : {0.0f, 0.3f, 1.2f}) {
        GaugeWorld w;
        w.gaugeImage->Initialize(p);
        EXPECT_FLOAT_EQ(w.fill->fillAmount, p);
        EXPECT_FLOAT_EQ(w.gaugeImage->Percentage(), p);
    }
}

TEST(GaugeAnimation, MovesEveryFrameAndEndsExactlyOnTheTarget) {
    GaugeWorld w;
    w.Step();  // the smoothed frame time settles on the frame time from the first frame
    // Start, target and duration: from 0.7 to 0.1 in one second is four frames of -0.15 each. The
    // loop runs two frames more to show that the value then rests.
    w.gaugeImage->GaugeAnimation(0.7f, 0.1f, 1.0f);
    std::vector<float> seen{w.fill->fillAmount};
    for (int i = 0; i < 6; ++i) {
        w.Step();
        seen.push_back(w.fill->fillAmount);
    }
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_FLOAT_EQ(seen[0], 0.7f) << "the start value is drawn at the call";
    EXPECT_FLOAT_EQ(seen[1], 0.55f);
    EXPECT_FLOAT_EQ(seen[2], 0.4f);
    EXPECT_FLOAT_EQ(seen[3], 0.25f);
    // 0.7 + (0.1 - 0.7) * 1 is 0.100000024 in single precision; the target itself is drawn last.
    EXPECT_EQ(seen[4], 0.1f);
    EXPECT_EQ(seen[6], 0.1f) << "nothing moves after the end";
    EXPECT_EQ(w.gaugeImage->Percentage(), 0.1f);
}

TEST(GaugeAnimation, ARestartOrInitialiseStopsTheRunningAnimation) {
    GaugeWorld w;
    w.Step();
    w.gaugeX->Initialize(0);
    w.gaugeX->GaugeAnimation(1.0f, 1.0f);  // from the 0 shown
    // Two of the four frames take the fraction from 0 to 0.5, which is 200 of 400.
    w.Step(2);
    EXPECT_FLOAT_EQ(w.BarSize().x, 200);
    w.gaugeX->GaugeAnimation(0.2f, 0.5f);  // from the 0.5 shown now, down to 0.2 in two frames
    // Halfway from 0.5 to 0.2 is 0.35, and 0.35 * 400 = 140. The eight frames that follow are
    // enough for the first animation to have reached 400 had it still been running.
    w.Step();
    EXPECT_FLOAT_EQ(w.BarSize().x, 140);
    w.Step(8);
    EXPECT_FLOAT_EQ(w.BarSize().x, 80) << "the first animation never pulls the bar back up";

    w.gaugeX->GaugeAnimation(1.0f, 1.0f);
    // One frame from 0.2 towards 1 shows 0.4, so the animation is under way when Initialize takes
    // over with 0.6 * 400 = 240.
    w.Step();
    w.gaugeX->Initialize(0.6f);
    w.Step(8);
    EXPECT_FLOAT_EQ(w.BarSize().x, 240) << "Initialize ends the animation it interrupts";
}

TEST(GaugeAnimation, AnInactiveGaugeJumpsToTheTarget) {
    GaugeWorld w;
    w.gaugeY->Initialize(0);
    w.gaugeY->gameObject()->SetActive(false);
    // With its object inactive the gauge draws the target within the call, 0.75 * 40 = 30, without
    // waiting for a frame.
    w.gaugeY->GaugeAnimation(0.75f, 1.0f);
    EXPECT_FLOAT_EQ(w.BarSize().y, 30);
    w.gaugeY->gameObject()->SetActive(true);
    w.Step(6);
    EXPECT_FLOAT_EQ(w.BarSize().y, 30) << "no animation was left to run once active again";
    EXPECT_FLOAT_EQ(w.gaugeY->Percentage(), 0.75f);
}

TEST(Gauges, AMissingBarIsReportedNotFollowed) {
    TestWorld w;
    // The gauge pointer stays null here. Initialize logs that and still stores the fraction, so a
    // missing bar costs only the drawing.
    auto* gauge = GameObject::Create("Lonely")->AddComponent<GaugeX>();
    gauge->Initialize(0.5f);
    EXPECT_TRUE(w.LoggedContaining("GaugeX on 'Lonely' has no gauge")) << "the log names the object";
    EXPECT_FLOAT_EQ(gauge->Percentage(), 0.5f);
}

}  // namespace
