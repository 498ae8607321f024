/*
 * Loads a scene whose button has its listeners stored in content, and taps it to show that those
 * calls reach their targets. The counter component is registered by name so that the scene can
 * refer to it and to its Add method. Both tests set the screen size before the world exists and
 * clear it at the end, since it is static and would outlast the world.
 */
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine::test {

// Counts what buttons in content send it.
class UIClickCounter : public Component {
public:
    int total = 0;
    void Add(int amount) { total += amount; }
};

RADISH_COMPONENT(UIClickCounter, Component) {
    t.Field("total", &UIClickCounter::total).Method("Add", &UIClickCounter::Add);
}

namespace {

TEST(UIContentTest, ButtonFromContentCallsItsPersistentListeners) {
    UIScreen::SetSize({750, 1334});
    TestWorld w;
    w.LoadScene("UIButtonContent");
    auto* counter = w.world.Find("Counter")->GetComponent<UIClickCounter>();
    auto* button = w.world.Find("Canvas/Play")->GetComponent<Button>();
    ASSERT_TRUE(counter && button);
    EXPECT_EQ(button->colors.pressedColor, Color::FromBytes(0x80, 0x80, 0x80))
        << "a colour block read from content";

    // The centre of the 750 x 1334 screen. One tap runs both stored listeners: one adds 5, the
    // other hides Hint.
    w.Tap({375, 667});
    EXPECT_EQ(counter->total, 5);
    EXPECT_FALSE(w.world.Find("Canvas")->transform()->Find("Hint")->gameObject()->activeSelf());
    w.Tap({375, 667});
    EXPECT_EQ(counter->total, 10);
    UIScreen::SetSize({});
}

TEST(UIContentTest, ClonedButtonKeepsListenersAndPlacement) {
    UIScreen::SetSize({750, 1334});
    TestWorld w;
    w.LoadScene("UIButtonContent");
    GameObject* play = w.world.Find("Canvas/Play");
    auto* original = dynamic_cast<RectTransform*>(play->transform());
    // Moved before cloning, so the copy has a placement of its own to inherit.
    original->SetAnchoredPosition({0, 300});
    GameObject* copy = Instantiate(play, play->transform()->parent());
    auto* rt = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_TRUE(rt);
    original->SetAnchoredPosition({0, -400});  // out of the way: only the copy is at the tap
    w.world.System<UISystem>().Layout();
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{0, 300}));
    EXPECT_EQ(rt->sizeDelta(), (Vector2{300, 120}));
    // The copy is 120 high and centred at 967, so it spans 907 to 1027, while the original now
    // sits around 267.
    w.Tap({375, 667 + 300});
    // A total of 5 means the copy's listener still points at the scene's Counter.
    EXPECT_EQ(w.world.Find("Counter")->GetComponent<UIClickCounter>()->total, 5);
    UIScreen::SetSize({});
}

}  // namespace
}  // namespace engine::test
