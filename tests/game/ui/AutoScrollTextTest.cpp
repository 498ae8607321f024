// The marquee's timings: in from the right edge at three times its speed, two seconds at rest,
// out to the left at its speed until the whole text is gone, half a second away, then again.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/AutoScrollText.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

constexpr float kFrame = 1.0f / 100;  // frames that land on the phases' ends

TEST(AutoScrollText, SlidesInRestsScrollsOutAndComesBack) {
    engine::test::TestWorld w(kFrame);
    auto* strip = GameObject::Create("Strip")->AddComponent<RectTransform>();
    strip->SetSizeDelta({300, 40});
    GameObject* textObject = GameObject::Create("Text");
    auto* text = textObject->AddComponent<RectTransform>();
    text->SetParent(strip, false);
    text->SetSizeDelta({100, 40});
    auto* marquee = textObject->AddComponent<AutoScrollText>();
    marquee->speed = 100;
    marquee->OnEnable();  // again, now that its speed and parent are set
    auto x = [&] { return text->anchoredPosition().x; };

    EXPECT_FLOAT_EQ(x(), 300) << "it starts at the strip's right edge";
    w.StepSeconds(0.5f);
    EXPECT_NEAR(x(), 150, 1.5f) << "in at 300 units a second";
    w.StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(x(), 0) << "stopped at the left edge after 1 s";
    w.StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(x(), 0) << "still resting before 2 s are up";
    w.StepSeconds(0.55f);  // the rest ended at 3 s: half a second of the scroll out
    EXPECT_NEAR(x(), -50, 1.5f) << "out at 100 units a second";
    w.StepSeconds(0.55f);
    EXPECT_LE(x(), -100) << "the whole text is gone";
    const float gone = x();
    w.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(x(), gone) << "it waits out of sight";
    w.StepSeconds(0.15f);
    EXPECT_GT(x(), 250) << "and comes in again from the right edge";
}

}  // namespace
