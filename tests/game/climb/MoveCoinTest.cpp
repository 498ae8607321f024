/*
 * Steps a swinging coin frame by frame to check what sets it going and how far it travels.
 * MoveCoinWorld builds the coin inside its trigger area and a kinematic visitor outside it. The
 * first test moves the visitor in and out and reads isMove; the second sets isMove itself and
 * follows CoinX through one cycle. Both need the world's steps, since the trigger and the swing
 * advance with the frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/climb/MoveCoin.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::test::TestWorld;

// A swinging coin placed at x = 3 with a 4 x 4 trigger area around it, and a kinematic body
// (as the climber is) far away from it.
struct MoveCoinWorld : TestWorld {
    MoveCoin* coin = nullptr;
    GameObject* visitor = nullptr;

    explicit MoveCoinWorld(const std::string& visitorName) {
        GameObject* root = GameObject::Create("MoveCoin");
        root->transform()->SetPosition({3, 2, 0});
        auto* area = root->AddComponent<engine::BoxCollider2D>();
        area->isTrigger = true;
        area->size = {4, 4};
        GameObject* child = GameObject::Create("Coin");
        child->transform()->SetParent(root->transform());
        child->transform()->SetLocalPosition({0, 0, 0});
        coin = root->AddComponent<MoveCoin>();
        coin->coinTransform = child->transform();
        coin->Initialize();  // as the block placement does

        visitor = GameObject::Create(visitorName);
        visitor->transform()->SetPosition({-20, 2, 0});
        visitor->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        visitor->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
    }

    float CoinX() const { return coin->coinTransform->position().x; }
};

TEST(MoveCoin, StartsOnlyWhileTheClimberStaysInItsArea) {
    for (const std::string name : {"Girl", "GirlBody", "Bird"}) {
        SCOPED_TRACE(name);
        MoveCoinWorld w(name);
        w.Step(30);
        EXPECT_FALSE(w.coin->isMove) << "nobody near yet";
        EXPECT_FLOAT_EQ(w.CoinX(), 3) << "the default phase is the placed position";
        // The area spans x from 1 to 5 and y from 0 to 4, so this puts the visitor's centre well
        // inside it.
        w.visitor->transform()->SetPosition({2, 2, 0});
        w.Step(5);
        // The name decides by substring: GirlBody counts as the climber and Bird does not.
        const bool isClimber = name.find("Girl") != std::string::npos;
        EXPECT_EQ(w.coin->isMove, isClimber);
        w.visitor->transform()->SetPosition({-20, 2, 0});
        w.Step(30);
        EXPECT_EQ(w.coin->isMove, isClimber) << "once started it never stops";
        if (!isClimber) {
            EXPECT_FLOAT_EQ(w.CoinX(), 3);
        }
    }
}

TEST(MoveCoin, ReachesTheRightmostPointHalfACycleAfterItStarts) {
    MoveCoinWorld w("Girl");
    // Starting the coin by hand makes frame 1 the first moving frame, with no delay from the
    // trigger.
    w.coin->isMove = true;
    float rightmost = w.CoinX();
    int rightmostFrame = 0;
    for (int frame = 1; frame <= 300; ++frame) {  // 5 s, one full cycle
        w.Step();
        // The strict comparison keeps the first frame that reaches the maximum, even if later
        // frames repeat the same value.
        if (w.CoinX() > rightmost) {
            rightmost = w.CoinX();
            rightmostFrame = frame;
        }
        EXPECT_GE(w.CoinX(), 3 - 1e-4f);
        EXPECT_LE(w.CoinX(), 5 + 1e-4f);
    }
    EXPECT_NEAR(rightmost, 5, 1e-4f) << "placed x + 2 x radius";
    // The frame places the coin, then advances the phase: 2.5 s of phase is seen one frame later.
    EXPECT_NEAR(rightmostFrame / 60.0f, 2.5f, 1.5f / 60.0f);
    EXPECT_NEAR(w.coin->coinTransform->position().y, 2, 1e-6f) << "it swings sideways only";
}

}  // namespace
