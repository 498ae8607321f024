// What the climber touches: deadly parts (one fail however many), coins (collected even in
// the contact that fails her), and the farm hand that carries her until she continues.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "game/climb/Coin.h"
#include "game/climb/FailCollider.h"
#include "game/climb/GimmickFarmerArm.h"
#include "game/meta/CoinManager.h"
#include "game/ui/TextWithCountUpInt.h"
#include "tests/game/climb/GirlTestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using girl_test::GirlWorld;

// A climber's world with a wallet whose flying coins land under its canvas.
struct ContactWorld : GirlWorld {
    // Set in the constructor, so a test can read the balance straight from the component.
    CoinManager* wallet = nullptr;

    // Runs before a test takes its first step, so the wallet has its canvas, cameras, icon and
    // text before it is updated. One camera serves as both the main and the UI camera.
    ContactWorld() {
        auto* camera = GameObject::Create("MainCamera")->AddComponent<engine::Camera>();
        camera->transform()->SetPosition({0, 0, -10});
        GameObject* canvas = GameObject::Create("Canvas");
        GameObject* icon = GameObject::Create("Icon");
        icon->transform()->SetParent(canvas->transform());
        icon->transform()->SetPosition({2, 4, 0});
        GameObject* number = GameObject::Create("Number");
        number->transform()->SetParent(canvas->transform());
        wallet = GameObject::Create("Wallet")->AddComponent<CoinManager>();
        // The template is built in code and holds nothing but a name, which is enough for Count to
        // find the coins made from it.
        wallet->coinTemplate = std::make_shared<engine::Prefab>(
            engine::Prefab{engine::Json{{"name", "FlyingCoin"}}, "FlyingCoin.prefab.json"});
        wallet->canvas = canvas->transform();
        wallet->mainCamera = camera;
        wallet->uiCamera = camera;
        wallet->panel = canvas;
        wallet->icon = icon->transform();
        wallet->coinText = number->AddComponent<TextWithCountUpInt>();
    }

    // A kinematic object with a trigger circle, so that its contacts with her are reported.
    GameObject* Part(const char* name, Vector3 position, engine::Transform* parent = nullptr) {
        // The position is set after the parent, so it is a world position with or without one.
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent);
        go->transform()->SetPosition(position);
        auto* circle = go->AddComponent<engine::CircleCollider2D>();
        circle->isTrigger = true;
        circle->radius = 0.2f;
        return go;
    }

    // Counts by exact name. Looking an object up by name would show that one exists, but not that
    // an effect was made twice.
    int Count(const char* name) const {
        int n = 0;
        world.ForEachObject(true, [&](GameObject& go) {
            n += go.name() == name;
            return true;
        });
        return n;
    }
};

// The Coin sits on the holder while the circle and the FailCollider sit on its child, so
// collecting has to look up from the touched part. Both deadly parts are in reach at once, yet one
// fail and one hit effect are expected.
TEST(GirlContacts, ACoinThatFailsHerIsStillCollectedAndTheFailIsReportedOnce) {
    ContactWorld w;
    w.Step(1);
    // A coin holder whose coin is also deadly, and a thorn touched in the same step.
    GameObject* holder = GameObject::Create("Pickup");
    holder->AddComponent<Coin>();
    GameObject* coin = w.Part("CoinSpike", {0.5f, 0, 0}, holder->transform());
    coin->AddComponent<FailCollider>();
    GameObject* thorn = w.Part("Thorn", {-0.5f, 0, 0});
    thorn->AddComponent<FailCollider>();
    // Refs turn false when their object is destroyed, so they can be tested after the holder is
    // gone, where a raw pointer would dangle.
    engine::Ref<GameObject> holderRef(holder), thornRef(thorn);

    w.Step(3);
    EXPECT_EQ(w.fails, (std::vector<FailType>{FailType::RadishRootHit}));
    EXPECT_TRUE(w.girl->IsFailed());
    ASSERT_EQ(w.Count("HitEffect"), 1);
    // The coin's circle is centred at x = 0.5 with radius 0.2, so its near side is at 0.5 - 0.2 =
    // 0.3. The thorn on the left would have given a negative x.
    EXPECT_NEAR(w.world.Find("HitEffect")->transform()->position().x, 0.3f, 1e-3f)
        << "at the point of the coin's circle nearest to her";
    EXPECT_EQ(w.Count("PickUpEffect"), 1);
    EXPECT_EQ(w.wallet->OwnCoin(), 1) << "one coin a pick-up";
    EXPECT_EQ(w.Count("FlyingCoin"), 1);
    EXPECT_FALSE(holderRef) << "the coin's holder goes with it";
    EXPECT_TRUE(thornRef);

    // Nothing counts while she has failed.
    GameObject* late = GameObject::Create("LateCoin");
    late->AddComponent<Coin>();
    // Placed within her reach, so the unchanged balance comes from her having failed and not from
    // a missing contact.
    w.Part("CoinBody", {0, 0.3f, 0}, late->transform());
    engine::Ref<GameObject> lateRef(late);
    w.Step(3);
    EXPECT_EQ(w.wallet->OwnCoin(), 1);
    EXPECT_TRUE(lateRef);
    EXPECT_EQ(w.fails.size(), 1u);
}

TEST(GirlContacts, ACoinCollectedOnItsOwnFailsNothing) {
    ContactWorld w;
    w.Step(1);
    // Here the Coin sits on the touched object itself, the other arrangement besides a holder with
    // a child.
    GameObject* coin = w.Part("Coin", {0, 0.5f, 0});
    coin->AddComponent<Coin>();
    engine::Ref<GameObject> coinRef(coin);
    GameObject* leaf = w.Part("Leaf", {0, -0.5f, 0});  // neither deadly nor a coin
    engine::Ref<GameObject> leafRef(leaf);
    w.Step(3);
    EXPECT_TRUE(w.fails.empty());
    EXPECT_FALSE(w.girl->IsFailed());
    EXPECT_EQ(w.wallet->OwnCoin(), 1);
    EXPECT_EQ(w.Count("HitEffect"), 0);
    EXPECT_EQ(w.Count("PickUpEffect"), 1);
    EXPECT_FALSE(coinRef);
    EXPECT_TRUE(leafRef);
}

TEST(GirlContacts, AGrabbedClimberIsCarriedAndAContinueFreesHerAndRemovesTheHand) {
    ContactWorld w;
    w.Wear();
    GameObject* arm = GameObject::Create("FarmerArm");
    arm->AddComponent<GimmickFarmerArm>();
    arm->transform()->SetPosition({-2, 1, 0});
    GameObject* hand = GameObject::Create("Hand");
    hand->transform()->SetParent(arm->transform());
    // With the arm at (-2, 1) the hand is at (-1, 1.5) in the world.
    hand->transform()->SetLocalPosition({1, 0.5f, 0});
    engine::Ref<GameObject> armRef(arm);

    w.girl->Grabbed(hand->transform());
    EXPECT_EQ(w.fails, (std::vector<FailType>{FailType::Grabbed}));
    EXPECT_TRUE(w.girl->IsFailed());
    EXPECT_EQ(w.girl->transform()->parent(), hand->transform());
    // Moving the arm to (-3, 2) carries the hand to (-3 + 1, 2 + 0.5) = (-2, 2.5). She is expected
    // exactly there, so being grabbed also places her on the hand.
    arm->transform()->SetPosition({-3, 2, 0});
    EXPECT_NEAR(w.girl->transform()->position().x, -2, 1e-4f) << "she moves with the hand";
    EXPECT_NEAR(w.girl->transform()->position().y, 2.5f, 1e-4f);
    w.girl->Fail(FailType::Grabbed);
    EXPECT_EQ(w.AnimatorState(), "FailGrabbed");

    // Slowed first, so that the speed of 1 after the continue shows a reset and not an untouched
    // value.
    w.girl->ChangeAnimationSpeed(0.3f);
    // She hangs below the arm in the hierarchy, so she must be detached before the arm is
    // destroyed, or she would go with it. Her world position has to survive the change of parent.
    w.girl->Continue();
    EXPECT_FALSE(w.girl->IsFailed());
    EXPECT_EQ(w.girl->transform()->parent(), nullptr);
    EXPECT_NEAR(w.girl->transform()->position().x, -2, 1e-4f) << "freed where she was";
    EXPECT_FLOAT_EQ(w.girl->animator->speed, 1);
    EXPECT_EQ(w.AnimatorState(), "Continue");
    // The Ref is to the arm at the root, not to the hand, so the removal has to reach up from the
    // hand to the whole arm.
    EXPECT_FALSE(armRef) << "the hand that held her is gone";
    EXPECT_TRUE(w.girl->gameObject()->activeInHierarchy());
}

// Detaching belongs to having been grabbed. Without that, a continue must not pull her out of a
// parent she was given for another reason.
TEST(GirlContacts, AContinueWithoutAHandLeavesHerParentAlone) {
    ContactWorld w;
    GameObject* rig = GameObject::Create("Rig");
    w.girl->transform()->SetParent(rig->transform());
    w.girl->Continue();
    w.Step(1);
    EXPECT_EQ(w.girl->transform()->parent(), rig->transform());
}

}  // namespace
