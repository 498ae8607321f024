// The tutorial root: its idle loop, the lesson of a player who clings in the outer zone, and
// the lesson of one who climbs on into the inner zone, where the world and the clock stop
// until she clings.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/climb/Girl.h"
#include "game/climb/RadishRootTutorial.h"
#include "game/climb/TutorialUITap.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Time;

// The root at the origin with an outer zone 4 units and an inner zone 1 unit wide; the climber
// far below; the tap hint hidden.
struct TutorialWorld : engine::test::TestWorld {
    RadishRootTutorial* root = nullptr;
    Girl* girl = nullptr;
    GameObject* hint = nullptr;
    GameObject* release = nullptr;  // the "let go" hint

    TutorialWorld() {
        GameObject* go = GameObject::Create("TutorialRoot");
        go->SetActive(false);
        auto* animator = go->AddComponent<engine::Animator>();
        animator->controller = engine::Resources::Load<engine::AnimatorController>("climb/root");
        for (float size : {4.0f, 1.0f}) {
            auto* zone = go->AddComponent<engine::BoxCollider2D>();
            zone->size = {size, size};
            zone->isTrigger = true;
        }
        root = go->AddComponent<RadishRootTutorial>();
        root->animator = animator;
        go->SetActive(true);

        GameObject* climber = GameObject::Create("Girl");
        climber->transform()->SetPosition({0, -10, 0});
        climber->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        climber->AddComponent<engine::CircleCollider2D>()->radius = 0.1f;
        girl = climber->AddComponent<Girl>();

        GameObject* ui = GameObject::Create("TutorialUI");
        hint = GameObject::Create("Tap");
        hint->transform()->SetParent(ui->transform());
        hint->SetActive(false);
        release = GameObject::Create("Release");
        release->transform()->SetParent(ui->transform());
        release->SetActive(false);
        auto* tap = ui->AddComponent<TutorialUITap>();
        tap->tapObject = hint;
        tap->releaseObject = release;
    }

    void MoveGirlTo(float y) {
        girl->transform()->SetPosition({0, y, 0});
        Step(2);  // a fixed step reports the contacts
    }
    bool Stopped() const { return Time::timeScale() == 0; }
};

TEST(TutorialRoot, IdlesInAndOutUntilTheClimberComes) {
    TutorialWorld w;
    struct Check {
        float at;  // seconds since creation
        bool showed;
    } checks[] = {{2.9f, false}, {3.1f, true}, {5.9f, true}, {6.1f, false}, {8.9f, false}, {9.1f, true}};
    float now = 0;
    for (const Check& c : checks) {
        w.StepSeconds(c.at - now);
        now = c.at;
        EXPECT_EQ(w.root->isShowed, c.showed) << c.at;
    }
    EXPECT_EQ(w.root->state, TutorialState::Default);
}

TEST(TutorialRoot, AClimberWhoClingsInTheOuterZoneNeverSeesTheWorldStop) {
    TutorialWorld w;
    w.StepSeconds(1);
    w.girl->Climbing();
    w.MoveGirlTo(-1.5f);  // the outer zone only
    EXPECT_EQ(w.root->state, TutorialState::Showed);
    EXPECT_TRUE(w.root->isShowed) << "the root pokes out at once";
    EXPECT_EQ(w.root->girl.get(), w.girl);

    w.StepSeconds(1);  // climbing counts nothing
    EXPECT_EQ(w.root->approachedTimer, 0);
    w.StepSeconds(3);
    EXPECT_TRUE(w.root->isShowed) << "the idle loop no longer runs";

    w.girl->Hold();
    w.StepSeconds(1.9f);
    EXPECT_EQ(w.root->state, TutorialState::Showed);
    w.StepSeconds(0.2f);
    EXPECT_EQ(w.root->state, TutorialState::Hiding);
    EXPECT_FALSE(w.root->isShowed);
    w.StepSeconds(1.05f);
    EXPECT_EQ(w.root->state, TutorialState::Hid);
    EXPECT_FALSE(w.girl->IsTutorialStop);
    EXPECT_FALSE(w.Stopped());
    EXPECT_FALSE(w.hint->activeSelf());
    w.Step();
    EXPECT_TRUE(w.release->activeSelf()) << "the root is in and she still clings: let go";

    // She passes: out once more for enableTime, then the idle loop again.
    w.girl->Climbing();
    w.Step();
    EXPECT_FALSE(w.release->activeSelf()) << "she let go";
    w.MoveGirlTo(5);
    EXPECT_EQ(w.root->state, TutorialState::EndLoop);
    EXPECT_TRUE(w.root->isShowed);
    w.StepSeconds(3.05f);
    EXPECT_FALSE(w.root->isShowed);
    w.StepSeconds(3.05f);
    EXPECT_TRUE(w.root->isShowed);
    EXPECT_EQ(w.root->state, TutorialState::EndLoop);
}

TEST(TutorialRoot, AClimberWhoReachesTheInnerZoneStopsTheClockUntilSheClings) {
    TutorialWorld w;
    w.girl->Climbing();
    w.MoveGirlTo(-1.5f);
    w.MoveGirlTo(0);  // the inner zone
    EXPECT_EQ(w.root->state, TutorialState::Approached);
    EXPECT_TRUE(w.girl->IsTutorialStop) << "the stage holds her and the radish";
    EXPECT_TRUE(w.Stopped());
    EXPECT_TRUE(w.hint->activeSelf());

    w.Step(120);  // nothing runs on the stopped clock
    EXPECT_EQ(w.root->state, TutorialState::Approached);
    EXPECT_EQ(w.root->approachedTimer, 0);

    w.girl->Hold();
    w.Step(1);
    EXPECT_FALSE(w.Stopped());
    EXPECT_FALSE(w.hint->activeSelf());
    w.StepSeconds(1);

    w.girl->Climbing();  // she lets go again: the clock stops once more
    w.Step(1);
    EXPECT_TRUE(w.Stopped());
    EXPECT_TRUE(w.hint->activeSelf());
    float counted = w.root->approachedTimer;
    EXPECT_NEAR(counted, 1, 0.05f);
    w.Step(60);
    EXPECT_EQ(w.root->approachedTimer, counted);

    w.girl->Hold();  // two seconds of clinging in all complete the lesson
    w.StepSeconds(0.9f);
    EXPECT_EQ(w.root->state, TutorialState::Approached);
    w.StepSeconds(0.2f);
    EXPECT_EQ(w.root->state, TutorialState::ApproachedHiding);
    EXPECT_FALSE(w.root->isShowed);
    EXPECT_TRUE(w.girl->IsTutorialStop) << "still held for the second that follows";

    // Letting go while the root withdraws stops the clock, and with it that second.
    w.StepSeconds(0.5f);
    w.girl->Climbing();
    w.Step(120);
    EXPECT_TRUE(w.Stopped());
    EXPECT_EQ(w.root->state, TutorialState::ApproachedHiding);
    w.girl->Hold();
    w.StepSeconds(0.4f);
    EXPECT_FALSE(w.Stopped());
    EXPECT_EQ(w.root->state, TutorialState::ApproachedHiding);
    w.StepSeconds(0.2f);
    EXPECT_EQ(w.root->state, TutorialState::Hid);
    EXPECT_FALSE(w.girl->IsTutorialStop) << "the world moves again";
    EXPECT_FALSE(w.hint->activeSelf());
}

TEST(TutorialRoot, OnlyTheClimberAdvancesTheLesson) {
    TutorialWorld w;
    GameObject* leaf = GameObject::Create("Leaf");
    leaf->transform()->SetPosition({0, -10, 0});
    leaf->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    leaf->AddComponent<engine::CircleCollider2D>()->radius = 0.1f;
    leaf->transform()->SetPosition({0, 0, 0});
    w.Step(2);
    EXPECT_EQ(w.root->state, TutorialState::Default);

    w.girl->Climbing();
    w.MoveGirlTo(-1.5f);
    EXPECT_EQ(w.root->state, TutorialState::Showed) << "her first zone, not the leaf's second";
    EXPECT_EQ(w.root->girl.get(), w.girl);
}

}  // namespace
