// Animator helpers: a saved animator back in its state, time and parameters after a
// deactivation, the state events of a behaviour, and sibling order rounded from an animated
// value.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"
#include "util/AnimateHierarchyOrder.h"
#include "util/ResumeAnimator.h"
#include "util/SMBEventReceiver.h"

namespace {

using engine::Animator;
using engine::GameObject;
using engine::Json;
using engine::test::TestWorld;

// Builds a new controller on each call, so the tests share no state through it. Its parameters
// drive no transitions: states change only when a test calls Play, and a trigger that was set
// stays set.
std::shared_ptr<engine::AnimatorController> SwayController() {
    return engine::AnimatorController::FromJson(Json::parse(R"({
        "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Count", "type": "Int"},
                       {"name": "Go", "type": "Bool"}, {"name": "Jump", "type": "Trigger"}],
        "layers": [{"states": [{"name": "Idle"},
                               {"name": "Sway", "clip": "util/Sway", "behaviours": ["SMBEventReceiver"]}]}]})"),
                                                "inline");
}

TEST(ResumeAnimator, AReactivatedAnimatorIsBackInItsStateTimeAndParameters) {
    TestWorld w;
    GameObject* go = GameObject::Create("Dancer");
    // The object stays inactive until the controller and the parameter list are filled in, so its
    // components first become active with both in place.
    go->SetActive(false);
    auto* animator = go->AddComponent<Animator>();
    animator->controller = SwayController();
    auto* resume = go->AddComponent<ResumeAnimator>();
    // The first three entries leave the hash at 0 and are still expected back, so their names must
    // be enough. The trigger supplies its hash too, and the NONE entry must do no harm.
    resume->parameter.parameterInfos = {{ParameterType::FLOAT, 0, "Speed"},
                                        {ParameterType::INT, 0, "Count"},
                                        {ParameterType::BOOL, 0, "Go"},
                                        {ParameterType::TRIGGER, Animator::StringToHash("Jump"), "Jump"},
                                        {ParameterType::NONE, 0, "Nothing"}};
    go->SetActive(true);
    animator->Play("Sway");
    w.Step(60);  // one second of the two-second loop
    animator->SetFloat("Speed", 2.5f);
    animator->SetInteger("Count", 3);
    animator->SetBool("Go", true);
    animator->SetTrigger("Jump");
    // 60 steps are one second, half of the clip, so the normalized time is about 0.5. The
    // tolerance of 0.02 allows for roughly two frames.
    float savedTime = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    ASSERT_NEAR(savedTime, 0.5f, 0.02f);
    // Despite its name, this call records the current state. It has to come while the animator is
    // still active and holds the values to keep.
    ResumeAnimator::RestoreAnimator(go->transform());  // saves every one below

    go->SetActive(false);
    go->SetActive(true);
    // Read before any further step, so the state must already be back when SetActive(true)
    // returns.
    engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(state.IsName("Sway"));
    EXPECT_FLOAT_EQ(state.normalizedTime, savedTime);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator->GetInteger("Count"), 3);
    EXPECT_TRUE(animator->GetBool("Go"));
    // A pending trigger can be read as a bool, and no transition here has used it up.
    EXPECT_TRUE(animator->GetBool("Jump"));
    w.Step();
    EXPECT_NEAR(go->transform()->localPosition().x, 1.0f, 0.05f) << "swaying on from the middle";
}

TEST(SMBEventReceiver, RaisesTheStateEventsOfItsState) {
    TestWorld w;
    auto* animator = GameObject::Create("Dancer")->AddComponent<Animator>();
    animator->controller = SwayController();
    w.Step();
    auto* receiver = animator->GetBehaviour<SMBEventReceiver>();
    ASSERT_NE(receiver, nullptr);
    int enters = 0, updates = 0, exits = 0;
    // The counters are captured by reference and the listeners are added before Play, so the first
    // entry into Sway is counted.
    receiver->onStateEnter.AddListener([&] { ++enters; });
    receiver->onStateUpdate.AddListener([&] { ++updates; });
    receiver->onStateExit.AddListener([&] { ++exits; });
    animator->Play("Sway");
    w.Step(3);
    animator->Play("Idle");
    w.Step(3);
    EXPECT_EQ(enters, 1);
    // At least one update for each of the three steps in Sway. Whether the changeover to Idle adds
    // another is left open, while enter and exit must each come exactly once.
    EXPECT_GE(updates, 3);
    EXPECT_EQ(exits, 1);
}

TEST(AnimateHierarchyOrder, RoundsToTheNearestIndexHalvesToEvenAndReadsBackWhereItWent) {
    // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and -0.5 gives 0. An order of
    // 9 is limited to 4, the last of five places.
    struct Case {
        float order;
        int index;
    } cases[] = {
        {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {2.4f, 2}, {0.6f, 1}, {9, 4},
    };
    for (const Case& c : cases) {
        // Each case gets its own world and row, so an earlier move cannot affect the next starting
        // order.
        TestWorld w;
        GameObject* parent = GameObject::Create("Row");
        for (int i = 0; i < 5; ++i) GameObject::Create("Card")->transform()->SetParent(parent->transform());
        // The second card, index 1. Only the 0.6 case rounds to that same index and so leaves the
        // card where it is.
        engine::Transform* mover = parent->transform()->children()[1];
        auto* order = mover->gameObject()->AddComponent<AnimateHierarchyOrder>();
        EXPECT_EQ(order->siblingOrder, 1) << "starts at its index";
        order->siblingOrder = c.order;  // as an animation writes it
        w.Step();
        EXPECT_EQ(mover->GetSiblingIndex(), c.index) << c.order;
        // Moved, it reads the index it got; left where it was, the value stays.
        float readBack = c.index != 1 ? static_cast<float>(c.index) : c.order;
        // After 2.5 the field reads 2, the place actually taken; after 0.6 nothing moved and it
        // still reads 0.6.
        EXPECT_EQ(order->siblingOrder, readBack) << c.order;
    }
    TestWorld w;
    GameObject* parent = GameObject::Create("Row");
    for (int i = 0; i < 3; ++i) GameObject::Create("Card")->transform()->SetParent(parent->transform());
    engine::Transform* first = parent->transform()->children()[0];
    // No step follows, so the move has to happen inside the call.
    first->gameObject()->AddComponent<AnimateHierarchyOrder>()->UpdateOrder(2);
    EXPECT_EQ(first->GetSiblingIndex(), 2) << "UpdateOrder applies at once";
}

}  // namespace
