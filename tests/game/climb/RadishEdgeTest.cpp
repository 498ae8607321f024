// The climbing edge: extraction from a sprite's outline, smoothing, the edge query and the
// climber's query through solid gimmicks. (No render header here: its Affine2D clashes with
// the physics one.)
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/climb/RadishManager.h"
#include "tests/game/climb/RadishManagerTestWorld.h"

using engine::Vector2;
using radish_test::RadishWorld;

namespace {

// A radish manager whose bodies sit at the given world heights, each with the given edge. Its
// object stays inactive, so it never builds a radish of its own.
struct EdgeWorld : radish_test::RadishWorld {
    RadishManager* radish = Asleep()->AddComponent<RadishManager>();
    static engine::GameObject* Asleep() {
        auto* go = engine::GameObject::Create("Radish");
        go->SetActive(false);
        return go;
    }
    void AddBody(float height, std::vector<Vector2> edge) {
        auto* body = engine::GameObject::Create("Body");
        body->transform()->SetPosition({0, height, 0});
        radish->AddBody(body->transform(), std::move(edge));
    }
};

}  // namespace

TEST(RadishEdge, KeepsTheLeftSideOnePointPerHeightBottomToTop) {
    // Listed in outline order: the right side, x = -1 exactly, heights out of range and a repeated
    // height all drop out.
    std::vector<Vector2> vertices = {{3, 9},    {-1, 5},  {-2, 6},  {-3, 0},    {-2.5f, 6},
                                     {-4, -12}, {-4, 10}, {-2, -6}, {-3.5f, 0}, {-2, -10}};
    std::vector<Vector2> edge = RadishManager::VerticesToPoints(vertices);
    // Top down before smoothing: (-2, 6), (-3, 0), (-2, -6); the middle one moves half way to -2.
    ASSERT_EQ(edge.size(), 3u);
    EXPECT_EQ(edge[0], Vector2(-2, -6));
    EXPECT_EQ(edge[1], Vector2(-2.5f, 0));
    EXPECT_EQ(edge[2], Vector2(-2, 6));

    EXPECT_TRUE(RadishManager::VerticesToPoints({{-1, 0}, {2, 3}}).empty());
}

TEST(RadishEdge, SmoothingMovesInnerPointsHalfWayToTheirNeighboursLine) {
    std::vector<Vector2> three = {{-2, 2}, {-3, 1}, {-2, 0}};
    RadishManager::Smoothing(three);
    EXPECT_EQ(three, (std::vector<Vector2>{{-2, 2}, {-2.5f, 1}, {-2, 0}}));

    // Each point uses its neighbours' values from before the pass: the second point sees the
    // original -4, not the moved third.
    std::vector<Vector2> four = {{-2, 3}, {-4, 2}, {-2, 1}, {-4, 0}};
    RadishManager::Smoothing(four);
    EXPECT_EQ(four, (std::vector<Vector2>{{-2, 3}, {-3, 2}, {-3, 1}, {-4, 0}}));

    // Uneven spacing weighs the nearer neighbour more: the line from (-2, 4) to (-5, 1) is -4 at 2.
    std::vector<Vector2> uneven = {{-2, 4}, {-3, 2}, {-5, 1}};
    RadishManager::Smoothing(uneven);
    EXPECT_FLOAT_EQ(uneven[1].x, -3.5f);

    std::vector<Vector2> two = {{-2, 2}, {-9, 1}};
    RadishManager::Smoothing(two);
    EXPECT_EQ(two, (std::vector<Vector2>{{-2, 2}, {-9, 1}}));
}

TEST(RadishEdge, AngleIsSignedFromUpPositiveWhenLeaningOverTheClimber) {
    EXPECT_FLOAT_EQ(RadishManager::EdgeAngle(Vector2(-3, 1) - Vector2(-4, 0)), -45);
    EXPECT_FLOAT_EQ(RadishManager::EdgeAngle(Vector2(-4, 1) - Vector2(-3, 0)), 45);
    EXPECT_FLOAT_EQ(RadishManager::EdgeAngle({0, 2}), 0);
    EXPECT_FLOAT_EQ(RadishManager::EdgeAngle({0, 0}), 0);
}

TEST(RadishEdge, QueryInterpolatesOnTheNearestBody) {
    EdgeWorld w;
    w.AddBody(0, {{-4, -5}, {-3, -4}, {-3, 5}});
    w.AddBody(20, {{-6, -5}, {-7, 5}});

    struct Case {
        float y, x, angle;
        const char* what;
    };
    for (Case c :
         {Case{-4.5f, -3.5f, -45, "half way up the first segment, leaning right"},
          Case{-4, -3, -45, "on a point, which is the upper one"}, Case{0.5f, -3, 0, "the straight part"},
          Case{7, -3, 0, "above the top point of the nearest body: the top point, upright"},
          Case{-20, -4, 0, "below the bottom point: the bottom point, upright"},
          Case{10, -3, 0, "a tie between two bodies goes to the lower"},
          Case{10.01f, -6, 0, "just nearer the upper body: its bottom point"},
          Case{20, -6.5f, 5.7105932f, "the upper body's edge leans over the climber"}}) {
        AdsorptionResult r = w.radish->FindAdsorptionPositionAndAngle(c.y);
        EXPECT_NEAR(r.x, c.x, 1e-4) << c.what;
        EXPECT_NEAR(r.angle, c.angle, 1e-4) << c.what;
    }

    // The bodies move with the scroll, and the query with them.
    w.radish->Edges()[0].first->SetPosition({1, -2, 0});
    EXPECT_FLOAT_EQ(w.radish->FindAdsorptionPositionAndAngle(-6.5f).x, -2.5f);
}

TEST(RadishEdge, QueryNeedsABuiltRadish) {
    EdgeWorld w;
    EXPECT_THROW(w.radish->FindAdsorptionPositionAndAngle(0), std::logic_error);
}

TEST(RadishEdge, ClimberHoldsTheFirstSolidGimmickElseTheEdge) {
    RadishWorld w;
    RadishManager* radish = w.BuildRandom(1);
    const int gimmicks = engine::Layers::NameToLayer("Gimmicks");
    auto box = [&](const char* name, engine::Vector3 at, float turn, bool trigger, int layer) {
        auto* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles({0, 0, turn});
        auto* collider = go->AddComponent<engine::BoxCollider2D>();
        collider->size = {1, 1};
        collider->isTrigger = trigger;
        return go;
    };
    box("OtherLayer", {-9, 1}, 0, false, 0);
    box("Trigger", {-8, 1}, 0, true, gimmicks);
    box("Solid", {-5, 1}, 0, false, gimmicks);
    box("Behind", {-4, 1}, 0, false, gimmicks);
    box("Turned", {-5, 5}, 330, false, gimmicks);
    box("Leaning", {-5, 8}, 20, false, gimmicks);

    AdsorptionResult solid = radish->FindGirlAdsorptionPositionAndAngle(1);
    EXPECT_NEAR(solid.x, -5.5f, 1e-3f) << "the trigger and the other layer are passed by";
    EXPECT_NEAR(solid.angle, 0, 1e-3f);
    AdsorptionResult turned = radish->FindGirlAdsorptionPositionAndAngle(5);
    EXPECT_NEAR(turned.x, -5 - 0.5f / std::cos(30 * engine::kDeg2Rad), 1e-3f);
    EXPECT_NEAR(turned.angle, -30, 1e-3f) << "330 degrees read as -30";
    EXPECT_NEAR(radish->FindGirlAdsorptionPositionAndAngle(8).angle, 20, 1e-3f);

    AdsorptionResult edge = radish->FindGirlAdsorptionPositionAndAngle(-3);
    EXPECT_FLOAT_EQ(edge.x, radish->FindAdsorptionPositionAndAngle(-3).x) << "nothing at this height";
}
