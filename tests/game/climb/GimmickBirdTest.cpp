/*
 * Brings a visitor into the trigger zones of two bird gimmicks and follows what comes after the
 * contact. In both, the contact takes the bird out of its parent and removes the zone's collider.
 * The speed bird then crosses to the mirrored x, unaffected by its old block, while the waiting
 * bird has its animator enabled and stays until OnBeginTimer starts the countdown that hides it.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "game/climb/GimmickBirdSpeed.h"
#include "game/climb/GimmickBirdWait.h"
#include "tests/game/climb/GimmickTestObjects.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::test::TestWorld;
using namespace gimmick_test;

// Something that flies into a bird's zone: a kinematic body with a trigger circle.
GameObject* MakeVisitor(engine::Vector3 position) {
    // The body is kinematic so that gravity does not pull the visitor away from where a test puts
    // it.
    GameObject* go = MakeObject("Visitor", position);
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    go->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
    return go;
}

TEST(GimmickBirdSpeed, TheBirdCrossesToTheMirroredXAtItsSpeedOnce) {
    TestWorld w;
    GameObject* block = MakeObject("Block", {0, 10, 0});
    GameObject* go = MakeObject("BirdGimmick", {3, 10, 0}, block->transform());
    AddZone(go, {1, 1});
    auto* gimmick = go->AddComponent<GimmickBirdSpeed>();
    // From x 3 to -3 is 6 units, which takes 3 seconds at speed 2, so the two waits of 1.5 seconds
    // below end at the middle and at the far side.
    gimmick->speed = 2;
    gimmick->bird = MakeObject("Bird", {3, 11, 0}, go->transform())->transform();
    w.Step();
    EXPECT_EQ(gimmick->bird->parent(), go->transform()) << "waits in its block";

    GameObject* visitor = MakeVisitor({3, 10, 0});
    ASSERT_TRUE(w.StepUntil([&] { return gimmick->bird->parent() == nullptr; }, 3)) << "leaves its block";
    EXPECT_EQ(go->GetComponent<engine::Collider2D>(), nullptr) << "its zone is gone";
    block->transform()->SetPosition({0, 5, 0});  // the radish scrolls; the bird does not
    w.StepSeconds(1.5f);
    EXPECT_NEAR(gimmick->bird->position().x, 0, 0.05f) << "half way after half the time";
    // The block has dropped by 5, so a bird still attached to it would be at 6.
    EXPECT_FLOAT_EQ(gimmick->bird->position().y, 11);
    w.StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(gimmick->bird->position().x, -3);

    // The visitor now sits on the bird itself, and this second contact must not start another
    // flight.
    visitor->transform()->SetPosition({-3, 11, 0});
    w.StepSeconds(1);
    EXPECT_FLOAT_EQ(gimmick->bird->position().x, -3) << "it flew once";
}

TEST(GimmickBirdSpeed, ABirdOnTheLeftCrossesToTheRightInTheSameTime) {
    TestWorld w;
    GameObject* go = MakeObject("BirdGimmick", {0, 0, 0});
    AddZone(go, {1, 1});
    auto* gimmick = go->AddComponent<GimmickBirdSpeed>();
    // From x -2 to 2 is 4 units, one second at speed 4. The gimmick stands at x 0, so the target
    // has to be mirrored from the bird's own x.
    gimmick->speed = 4;
    gimmick->bird = MakeObject("Bird", {-2, 0, 0}, go->transform())->transform();
    MakeVisitor({0, 0, 0});
    ASSERT_TRUE(w.StepUntil([&] { return gimmick->bird->parent() == nullptr; }, 3));
    w.StepSeconds(0.5f);
    EXPECT_NEAR(gimmick->bird->position().x, 0, 0.1f);
    // Slightly past the full second, so the exact comparison also shows that the bird stops at 2
    // and does not overshoot.
    w.StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(gimmick->bird->position().x, 2);
}

TEST(GimmickBirdWait, TheBirdAppearsOnContactAndHidesWaitTimeAfterTheTimerBegins) {
    TestWorld w;
    GameObject* go = MakeObject("BirdGimmick", {0, 0, 0});
    AddZone(go, {1, 1});
    auto* gimmick = go->AddComponent<GimmickBirdWait>();
    gimmick->waitTime = 1.5f;
    GameObject* bird = MakeObject("Bird", {1, 1, 0}, go->transform());
    gimmick->animator = AddTriggerAnimator(bird);
    gimmick->animator->SetEnabled(false);
    w.Step();

    MakeVisitor({0, 0, 0});
    ASSERT_TRUE(w.StepUntil([&] { return gimmick->animator->enabled(); }, 3));
    EXPECT_EQ(bird->transform()->parent(), nullptr);
    EXPECT_EQ(go->GetComponent<engine::Collider2D>(), nullptr);

    // Twice the waitTime, so a countdown begun at the contact would have run out by now.
    w.StepSeconds(3);
    EXPECT_TRUE(InState(gimmick->animator.get(), "Idle")) << "waits for OnBeginTimer";
    gimmick->OnBeginTimer();
    // The two steps bracket the waitTime of 1.5: still idle at 1.45 seconds, hidden by 1.55.
    w.StepSeconds(1.45f);
    EXPECT_TRUE(InState(gimmick->animator.get(), "Idle"));
    w.StepSeconds(0.1f);
    EXPECT_TRUE(InState(gimmick->animator.get(), "Hide"));
}

}  // namespace
