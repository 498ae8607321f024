/*
 * Checks a switch that is pushed once, by a climber who clings while touching it. The scene's
 * listener records the physics time of each push, which lets a test check both how often and when
 * it happened. Climbing through, a failed climber and a plain object must leave that record empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/climb/GimmickSwitch.h"
#include "tests/game/climb/GimmickTestObjects.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::test::TestWorld;
using namespace gimmick_test;

struct SwitchScene {
    GimmickSwitch* button;
    std::vector<double> pushedAt;  // fixed time of each onSwitchPushed
    std::vector<FailType> fails;
    Girl* girl;
};

// The listener and the climber keep references into s, so s has to stay in place while the world
// is stepped.
void MakeSwitchScene(TestWorld& w, SwitchScene& s) {
    GameObject* go = MakeObject("Switch", {-3, 4, 0});
    AddZone(go, {1, 1});
    s.button = go->AddComponent<GimmickSwitch>();
    s.button->switchAnimator = AddTriggerAnimator(go);
    s.button->onSwitchPushed.AddListener([&w, &s] { s.pushedAt.push_back(w.world.time().fixedTime); });
    s.girl = MakeGirl({-3, 0, 0}, &s.fails);
    s.girl->Climbing();
}

TEST(GimmickSwitch, ClimbingThroughLeavesItAndTheFirstStepOfClingingPushesItOnce) {
    TestWorld w;
    SwitchScene s;
    MakeSwitchScene(w, s);
    // Two frames last 0.033 s, longer than a physics step of 0.02 s, so each position is seen by
    // physics. She ends at about 4.5, still overlapping the zone's top edge.
    for (float y = 3; y <= 4.5f; y += 0.1f) {  // she climbs through the switch
        s.girl->transform()->SetPosition({-3, y, 0});
        w.Step(2);
    }
    EXPECT_FALSE(s.button->isPushed);
    EXPECT_TRUE(s.pushedAt.empty());

    // She entered the zone long before, so the push has to come from a contact that continues, not
    // from a new enter.
    s.girl->Hold();  // the finger goes down while she is inside
    double heldAt = w.world.time().fixedTime;
    w.Step(3);
    ASSERT_EQ(s.pushedAt.size(), 1u);
    EXPECT_NEAR(s.pushedAt[0] - heldAt, 0.02, 1e-6) << "in the first physics step after the cling";
    EXPECT_TRUE(s.button->isPushed);
    EXPECT_TRUE(InState(s.button->switchAnimator.get(), "Push"));

    s.girl->Climbing();
    w.Step(3);
    s.girl->Hold();
    w.Step(3);
    EXPECT_EQ(s.pushedAt.size(), 1u) << "pushed once";
}

TEST(GimmickSwitch, AFailedClimberOrAnythingElseDoesNotPushIt) {
    TestWorld w;
    SwitchScene s;
    MakeSwitchScene(w, s);
    s.girl->Hold();
    // Failed before she is moved into the zone, so no physics step sees her clinging there
    // unfailed.
    s.girl->isFailed = true;
    s.girl->transform()->SetPosition({-3, 4, 0});
    GameObject* stone = MakeObject("Stone", {-3, 4, 0});
    stone->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    stone->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
    w.Step(6);
    EXPECT_FALSE(s.button->isPushed);
    EXPECT_TRUE(s.pushedAt.empty());
}

}  // namespace
