#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/bot/BotBrain.h"
#include "game/bot/BotWatch.h"
#include "game/climb/FailCollider.h"
#include "game/climb/FlyingObstacle.h"
#include "game/climb/GimmickFlyingObstacle.h"
#include "game/climb/GimmickSwitch.h"
#include "game/climb/Girl.h"
#include "game/climb/RadishRootOrder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::test::TestWorld;

constexpr float kSpeed = 2;

// The climber as the stage has her: her body a box to the left of the edge point she hangs at.
Girl* MakeGirl(engine::Vector3 position) {
    GameObject* go = GameObject::Create("Girl");
    go->transform()->SetPosition(position);
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* body = go->AddComponent<engine::BoxCollider2D>();
    body->size = {0.8f, 1.4f};
    body->offset = {-0.4f, 0};
    body->isTrigger = true;
    auto* girl = go->AddComponent<Girl>();
    girl->Initialize(1, [](FailType) {});
    return girl;
}

// A deadly box of `size` centred at `position`.
GameObject* MakePart(engine::Vector3 position, engine::Vector2 size) {
    GameObject* go = GameObject::Create("Part");
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
    go->AddComponent<FailCollider>();
    return go;
}

bool Holds(BotWatch& watch, const Girl& girl, TestWorld& w) {
    return BotBrain::ShouldHold(watch.Look(girl, {}, kSpeed, w.world.time().time));
}

TEST(BotWatch, HoldsBelowAPartAcrossHerPathAndLetsGoOnceItIsBackInTheRadish) {
    TestWorld w;
    Girl* girl = MakeGirl({-3.2f, -1, 0});
    GameObject* part = MakePart({-3.6f, 0.3f, 0}, {2, 0.7f});  // 0.25 above her head
    w.Step();
    BotWatch watch;
    EXPECT_TRUE(Holds(watch, *girl, w));

    part->transform()->SetPosition({-0.5f, 0.3f, 0});  // withdrawn into the radish, right of the edge
    w.Step();
    EXPECT_FALSE(Holds(watch, *girl, w));

    part->transform()->SetPosition({-3.6f, 0.3f, 0});
    girl->ChangeGirlState(GirlState::Slip);  // a press would make her fall
    w.Step();
    BotView view = watch.Look(*girl, {}, kSpeed, w.world.time().time);
    EXPECT_TRUE(view.onSlip);
    EXPECT_FALSE(BotBrain::ShouldHold(view));
}

TEST(BotWatch, WatchesAPartThatWasInactiveAtItsFirstLookOnceItIsActive) {
    TestWorld w;
    Girl* girl = MakeGirl({-3.2f, -1, 0});
    GameObject* part = MakePart({-3.6f, 0.3f, 0}, {2, 0.7f});  // 0.25 above her head
    part->SetActive(false);  // as a gimmick's part is until the gimmick shows it
    w.Step();
    BotWatch watch;
    EXPECT_FALSE(Holds(watch, *girl, w)) << "nothing across her path yet";
    part->SetActive(true);
    w.Step();
    EXPECT_TRUE(Holds(watch, *girl, w));
}

TEST(BotWatch, ARootIsOutWhileShowingAndWhenInKnowsTheEarliestItComesOutAgain) {
    TestWorld w;
    Girl* girl = MakeGirl({-3.2f, -0.6f, 0});  // her head 0.05 below the root
    auto* root = engine::Instantiate(engine::Resources::Load<engine::Prefab>("bot/Root"));
    ASSERT_TRUE(root);
    BotWatch watch;
    w.Step();
    BotView first = watch.Look(*girl, {}, kSpeed, w.world.time().time);
    ASSERT_EQ(first.bands.size(), 1u);
    EXPECT_FALSE(first.bands[0].out);
    EXPECT_NEAR(first.bands[0].nextOut, 0.5f, 0.05f) << "its first delay";
    EXPECT_TRUE(BotBrain::ShouldHold(first)) << "too little time to pass before it comes out";

    // Frame by frame: out from its "Show" (0.5 s) until it is back in (about 0.5 + 0.45 + 1 + 0.2 s).
    float outFrom = -1, inAgain = -1;
    while (w.world.time().time < 3 && inAgain < 0) {
        w.Step();
        BotView v = watch.Look(*girl, {}, kSpeed, w.world.time().time);
        if (v.bands[0].out && outFrom < 0) outFrom = w.world.time().time;
        if (!v.bands[0].out && outFrom >= 0) {
            inAgain = w.world.time().time;
            EXPECT_NEAR(v.bands[0].nextOut, 2.0f, 0.05f) << "its time in";
        }
        if (v.bands[0].out) {
            EXPECT_TRUE(BotBrain::ShouldHold(v));
        }
    }
    EXPECT_NEAR(outFrom, 0.5f, 0.05f);
    EXPECT_NEAR(inAgain, 2.15f, 0.1f);
    (void)root;
}

TEST(BotWatch, FollowsTheTimingOfARootOutOfSightSoThatItIsRightOnceSheComesNear) {
    TestWorld w;
    Girl* girl = MakeGirl({-3.2f, -20, 0});  // far below the root
    auto* root = engine::Instantiate(engine::Resources::Load<engine::Prefab>("bot/Root"));
    ASSERT_TRUE(root);
    BotWatch watch;
    // Out from 0.5 s, back in at about 2.15 s, then in for 2 s: at 3 s it has 1.15 s left.
    while (w.world.time().time < 3) {
        w.Step();
        EXPECT_TRUE(watch.Look(*girl, {}, kSpeed, w.world.time().time).bands.empty()) << "out of her sight";
    }
    girl->transform()->SetPosition({-3.2f, -0.6f, 0});
    BotView near = watch.Look(*girl, {}, kSpeed, w.world.time().time);
    ASSERT_EQ(near.bands.size(), 1u);
    EXPECT_FALSE(near.bands[0].out);
    EXPECT_NEAR(near.bands[0].nextOut, 1.15f, 0.1f)
        << "counted from when it went in, not from when she saw it";
}

TEST(BotWatch, ClingsOnASwitchThatIsNotPushedYet) {
    TestWorld w;
    Girl* girl = MakeGirl({-3.2f, -1, 0});
    GameObject* go = GameObject::Create("Switch");
    go->transform()->SetPosition({-3.5f, -1, 0});
    auto* zone = go->AddComponent<engine::BoxCollider2D>();
    zone->size = {1.3f, 1.8f};
    zone->isTrigger = true;
    auto* button = go->AddComponent<GimmickSwitch>();
    girl->Climbing();  // passing through: a climbing climber does not push it
    w.Step();
    BotWatch watch;
    EXPECT_TRUE(watch.Look(*girl, {}, kSpeed, w.world.time().time).onUnpushedSwitch);
    button->isPushed = true;
    EXPECT_FALSE(watch.Look(*girl, {}, kSpeed, w.world.time().time).onUnpushedSwitch);
}

TEST(BotWatch, ClingsOnATurnedSwitchOnlyOnceSheIsInItsAreaNotJustInTheBoxAroundIt) {
    TestWorld w;
    GameObject* go = GameObject::Create("Switch");
    go->transform()->SetEulerAngles({0, 0, 45});
    auto* zone = go->AddComponent<engine::BoxCollider2D>();
    zone->size = {1.3f, 1.8f};
    zone->isTrigger = true;
    go->AddComponent<GimmickSwitch>();
    // Her box spans x 0.95..1.75, y 0.95..2.35: inside the upright box around the turned area
    // (out to about 1.1 each way), clear of the area itself.
    Girl* girl = MakeGirl({1.75f, 1.65f, 0});
    w.Step();
    BotWatch watch;
    EXPECT_FALSE(watch.Look(*girl, {}, kSpeed, w.world.time().time).onUnpushedSwitch);
    girl->transform()->SetPosition({0.4f, 0, 0});  // her box centred on the area
    EXPECT_TRUE(watch.Look(*girl, {}, kSpeed, w.world.time().time).onUnpushedSwitch);
}

TEST(BotWatch, ForeseesALaunchersNextThrowAndWaitsBelowTheArc) {
    TestWorld w;
    Girl* girl = MakeGirl({-3.2f, -1, 0});  // her body from -1.7 to -0.3
    // Thrown from the right every half second, topping out over her path 1.3 above her head:
    // climbing on, she would be there as it crosses.
    GameObject* go = GameObject::Create("Launcher");
    go->SetActive(false);
    auto* launcher = go->AddComponent<GimmickFlyingObstacle>();
    GameObject* mouth = GameObject::Create("Mouth");
    mouth->transform()->SetPosition({1, -2, 0});
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({-3.6f, 1.0f, 0});
    launcher->spawnPivot = mouth->transform();
    launcher->targetPivot = target->transform();
    launcher->spawnIntervalArray = {0.5f};
    launcher->flyingObstacleTemplateArray = {engine::Resources::Load<engine::Prefab>("bot/Stone")};
    go->SetActive(true);
    w.Step();

    BotWatch watch;
    BotView view = watch.Look(*girl, {}, kSpeed, w.world.time().time);
    ASSERT_EQ(view.throws.size(), 1u) << "only the throw to come";
    EXPECT_NEAR(view.throws[0].launchIn, 0.5f, 2.0f / 60);
    EXPECT_NEAR(view.throws[0].position.x, 1, 1e-4f);
    EXPECT_NEAR(view.throws[0].velocity.y, launcher->velocity.y, 1e-4f);
    EXPECT_TRUE(BotBrain::ShouldHold(view)) << "before anything is thrown";

    ASSERT_TRUE(w.StepUntil([&] { return !go->GetComponentsInChildren<FlyingObstacle>().empty(); }, 60));
    view = watch.Look(*girl, {}, kSpeed, w.world.time().time);
    ASSERT_EQ(view.throws.size(), 2u) << "the stone in flight and the next throw";
    EXPECT_TRUE(BotBrain::ShouldHold(view));
}

}  // namespace
