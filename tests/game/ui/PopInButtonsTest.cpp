// Menu buttons popping in: each starts at half its size, one after another, grows past its
// size and ends exactly on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/ui/PopInButtons.h"
#include "tests/support/TestWorld.h"
#include "util/LocalScaleTo.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The sizes 1 and 0.8 differ to show that each button returns to its own scale, not to a common
// one. Only x and y are animated; z stays 1.
TEST(PopInButtons, EachButtonGrowsPastItsSizeInTurnAndEndsExactlyOnIt) {
    engine::test::TestWorld w;
    std::vector<engine::Transform*> buttons;
    auto* popIn = GameObject::Create("Title")->AddComponent<PopInButtons>();
    for (float size : {1.0f, 0.8f}) {
        GameObject* button = GameObject::Create("Button");
        button->transform()->SetLocalScale({size, size, 1});
        popIn->buttons.emplace_back(button->AddComponent<LocalScaleTo>());
        buttons.push_back(button->transform());
    }
    popIn->interval = 0.25f;
    popIn->stagger = 0.1f;
    w.Step();
    // The tolerance leaves room for the growth the first button may already have made in this
    // frame.
    EXPECT_NEAR(buttons[0]->localScale().x, 0.5f, 0.1f) << "from half its size";
    // While it waits, the second button is already held at half its size, 0.8 / 2 = 0.4, so the
    // comparison can be exact.
    EXPECT_EQ(buttons[1]->localScale(), (Vector3{0.4f, 0.4f, 1})) << "the second waits its turn";
    // The overshoot falls on some frame in between, so the largest scale seen is kept instead of
    // checking one chosen frame.
    float largest = 0;
    for (int i = 0; i < 12; ++i) {
        w.Step();
        largest = std::max(largest, buttons[0]->localScale().x);
    }
    EXPECT_GT(largest, 1.05f) << "past its size";
    w.Step(30);
    EXPECT_EQ(buttons[0]->localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(buttons[1]->localScale(), (Vector3{0.8f, 0.8f, 1}));
}

}  // namespace
