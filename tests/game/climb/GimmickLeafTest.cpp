/*
 * Checks a leaf whose effect is switched on by the first contact in a separate zone and whose
 * follow pivot then tracks the climber's height. Contacts reach the leaf through the zone's
 * sender, so a test moves an object into the zone and steps the world until physics reports it.
 * MakeLeafScene wires these parts together for both tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/climb/GimmickLeaf.h"
#include "game/climb/Trigger2DEventSender.h"
#include "tests/game/climb/GimmickTestObjects.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::test::TestWorld;
using namespace gimmick_test;

// MakeGirl keeps the address of fails, so a scene is filled in place and must not be copied or
// moved while the climber can still report to it.
struct LeafScene {
    GimmickLeaf* leaf;
    GameObject* effect;
    std::vector<FailType> fails;
    Girl* girl;
};

// A leaf at (-2, 3) with its effect switched off and its zone beside it, whose sender passes
// contacts on to the leaf; the follow pivot starts outside the leaf.
void MakeLeafScene(LeafScene& s) {
    GameObject* go = MakeObject("Leaf", {-2, 3, 0});
    s.leaf = go->AddComponent<GimmickLeaf>();
    s.effect = MakeObject("Effect", {-2, 3, 0}, go->transform());
    s.leaf->particle = s.effect->AddComponent<engine::ParticleSystem>();
    s.effect->SetActive(false);
    s.leaf->girlFollowPivot = MakeObject("Follow", {-2.5f, 1, 0})->transform();

    GameObject* zone = MakeObject("LeafZone", {-3, 3, 0});
    AddZone(zone, {1, 1});
    GimmickLeaf* leaf = s.leaf;
    zone->AddComponent<Trigger2DEventSender>()->onEventTriggerEnter.AddListener(
        [leaf](engine::Collider2D* other) { leaf->OnEventTriggerEnter(other); });
    s.girl = MakeGirl({-3, 0, 0}, &s.fails);
}

TEST(GimmickLeaf, TheEffectSwitchesOnAndThePivotKeepsLevelWithTheClimber) {
    TestWorld w;
    LeafScene s;
    MakeLeafScene(s);
    w.Step();
    EXPECT_EQ(s.leaf->girlFollowPivot->parent(), s.leaf->transform());
    // Moving the leaf down by 1 takes the pivot from y = 1 to 0, which shows that it became a
    // child without losing its world position.
    s.leaf->transform()->SetPosition({-2, 2, 0});  // the radish scrolls: the pivot goes with the leaf
    w.Step();
    EXPECT_FLOAT_EQ(s.leaf->girlFollowPivot->position().y, 0);

    s.girl->transform()->SetPosition({-3, 3, 0});  // into the leaf's zone
    ASSERT_TRUE(w.StepUntil([&] { return s.effect->activeSelf(); }, 4));
    EXPECT_EQ(s.leaf->girl, s.girl);
    EXPECT_FLOAT_EQ(s.leaf->girlFollowPivot->position().y, 3);
    EXPECT_FLOAT_EQ(s.leaf->girlFollowPivot->position().x, -2.5f) << "only the height follows";
    // The zone spans y 2.5 to 3.5 and her circle has radius 0.3, so at 3.4 she is still inside and
    // no second contact starts.
    s.girl->transform()->SetPosition({-3, 3.4f, 0});
    w.Step();
    EXPECT_FLOAT_EQ(s.leaf->girlFollowPivot->position().y, 3.4f);

    // A second contact stops the emission; the pivot keeps following while the effect is on.
    s.girl->transform()->SetPosition({-3, 8, 0});
    // She has to be out of the zone for a physics step, or coming back would not count as a new
    // enter.
    w.Step(3);
    EXPECT_FLOAT_EQ(s.leaf->girlFollowPivot->position().y, 8);
    EXPECT_TRUE(s.leaf->particle->isEmitting());
    s.girl->transform()->SetPosition({-3, 3, 0});
    w.Step(3);
    EXPECT_TRUE(s.effect->activeSelf());
    EXPECT_FALSE(s.leaf->particle->isEmitting());
    EXPECT_FLOAT_EQ(s.leaf->girlFollowPivot->position().y, 3);
}

TEST(GimmickLeaf, AContactWithoutAClimberSwitchesTheEffectOnButNothingFollows) {
    TestWorld w;
    LeafScene s;
    MakeLeafScene(s);
    GameObject* stone = MakeObject("Stone", {-3, 3, 0});
    stone->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    stone->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
    // The stone has no Girl component: the effect starts all the same, but the leaf's girl stays
    // empty and the pivot keeps its starting height of 1.
    ASSERT_TRUE(w.StepUntil([&] { return s.effect->activeSelf(); }, 4));
    EXPECT_FALSE(s.leaf->girl);
    w.Step(3);
    EXPECT_FLOAT_EQ(s.leaf->girlFollowPivot->position().y, 1);
}

}  // namespace
