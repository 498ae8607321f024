/*
 * Checks a surface effect that bends a straight two-point shape onto an edge when it starts, and
 * that gives the climber a state while she is inside its zone. MakeSurface hands the surface an
 * edge function in place of a real wall, so the bent points can be computed from the same
 * function. The bending tests read the spline after one step; the climber test moves her in and
 * out of a zone laid over the edge.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/SpriteShapeController.h"
#include "game/climb/GimmickSurfaceEffect.h"
#include "tests/game/climb/GimmickTestObjects.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::test::TestWorld;
using namespace gimmick_test;

constexpr float kRad = 3.14159265f / 180;

// An edge whose x and angle both change with the height, so every point shows where it was
// measured.
AdsorptionResult Edge(float y) { return {-3 - 0.2f * y, 4 * y}; }

// A surface at (1, 10) with a straight shape from `bottom` to `top` (its own coordinates).
GimmickSurfaceEffect* MakeSurface(float bottom, float top, float space) {
    GameObject* go = MakeObject("Honey", {1, 10, 0});
    // Kept inactive until the shape, the spacing and the edge function are set, because the
    // bending done at the start needs them.
    go->SetActive(false);
    auto* shape = go->AddComponent<engine::SpriteShapeController>();
    shape->spline.InsertPointAt(0, {0, bottom, 0});
    shape->spline.InsertPointAt(1, {0, top, 0});
    // The two ends differ in height so that the values of inserted points show whether they were
    // blended.
    shape->spline.SetHeight(0, 0.2f);
    shape->spline.SetHeight(1, 0.6f);
    auto* surface = go->AddComponent<GimmickSurfaceEffect>();
    surface->spriteShapeController = shape;
    surface->shapePointSpace = space;
    surface->girlState = GirlState::Honey;
    surface->Initialize(Edge);
    go->SetActive(true);
    return surface;
}

// Compares x and y only and leaves z out.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST(GimmickSurfaceEffect, TheShapeIsBentOntoTheEdgeWithAPointEverySpacing) {
    struct Case {
        float bottom, top, space;
        std::vector<float> heights;  // of every point after bending, bottom to top
    } cases[] = {
        {-1, 2.5f, 1, {-1, 1.0f / 6, 4.0f / 3, 2.5f}},   // 3.5 units: n = 3, two points inserted
        {0, 1.9f, 1, {0, 1.9f}},                         // n = 1: none
        {0, 2, 1, {0, 1, 2}},                            // n = 2: one
        {0, 1.9f, 0.5f, {0, 1.9f / 3, 3.8f / 3, 1.9f}},  // n = 3 at a finer spacing
    };
    // The length over the spacing, rounded down, gives n equal parts and n - 1 inserted points.
    // For 3.5 units at spacing 1, n = 3 and a part is 3.5 / 3 = 1.167, so from -1 the points lie
    // at 0.167, 1.333 and 2.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.top - c.bottom) + " units, spacing " + std::to_string(c.space));
        TestWorld w;
        GimmickSurfaceEffect* surface = MakeSurface(c.bottom, c.top, c.space);
        w.Step();
        const engine::Spline& spline = surface->spriteShapeController->spline;
        // Must hold before the loop, which indexes heights by the spline's point count.
        ASSERT_EQ(spline.GetPointCount(), static_cast<int>(c.heights.size()));
        float s = c.space * 0.25f;
        int last = spline.GetPointCount() - 1;
        for (int i = 0; i <= last; ++i) {
            float y = c.heights[static_cast<size_t>(i)];
            // The edge is measured in world space, while spline points are relative to the surface
            // at (1, 10). A point at y = 0 therefore asks for Edge(10), which gives x = -5 and 40
            // degrees, and its own x becomes -5 - 1 = -6.
            AdsorptionResult edge = Edge(10 + y);
            // Along the edge: the up direction turned counter-clockwise by the edge's angle.
            Vector3 along{-std::sin(edge.angle * kRad) * s, std::cos(edge.angle * kRad) * s, 0};
            ExpectNear(spline.GetPosition(i), {edge.x - 1, y, 0}, "position on the edge");
            if (i > 0)
                ExpectNear(spline.GetLeftTangent(i), along * -1.0f, "left tangent points down the edge");
            if (i < last) ExpectNear(spline.GetRightTangent(i), along, "right tangent points up the edge");
            // The end points keep the heights they were given. An inserted one takes its share of
            // the way up: a third of the way gives 0.2 + 0.4 / 3 = 0.333.
            if (i > 0 && i < last) {
                EXPECT_EQ(spline.GetTangentMode(i), engine::ShapeTangentMode::Continuous);
                EXPECT_NEAR(spline.GetHeight(i), 0.2f + 0.4f * (y - c.bottom) / (c.top - c.bottom), 1e-5f)
                    << "the band widens evenly from the bottom end to the top end";
            }
        }
    }
}

TEST(GimmickSurfaceEffect, AShapeThatCannotBeBentStaysStraightAndSaysWhere) {
    TestWorld w;
    // A spacing of 0 gives no usable number of parts. The top point staying at x = 0 shows that
    // not even the ends were moved onto the edge.
    GimmickSurfaceEffect* surface = MakeSurface(0, 3, 0);
    w.Step();
    EXPECT_EQ(surface->spriteShapeController->spline.GetPointCount(), 2);
    EXPECT_FLOAT_EQ(surface->spriteShapeController->spline.GetPosition(1).x, 0);
    EXPECT_TRUE(w.LoggedContaining(
        "GimmickSurfaceEffect on 'Honey' needs a spline of two points and a shapePointSpace above 0"));
}

TEST(GimmickSurfaceEffect, TheClimberCarriesItsStateWhileInside) {
    TestWorld w;
    GimmickSurfaceEffect* surface = MakeSurface(0, 3, 1);
    // Relative to the surface at (1, 10) this puts the zone at (-3, 11.5), covering y 10 to 13.
    // The climber's stops at 5, 11 and 14 are thus below, inside and above it.
    AddZone(surface->gameObject(), {1, 3})->offset = {-4, 1.5f};  // over the edge at x = -3
    std::vector<FailType> fails;
    Girl* girl = MakeGirl({-3, 5, 0}, &fails);
    w.Step(3);
    EXPECT_EQ(girl->GetGirlState(), GirlState::Default);

    girl->transform()->SetPosition({-3, 11, 0});
    ASSERT_TRUE(w.StepUntil([&] { return girl->GetGirlState() == GirlState::Honey; }, 4));
    EXPECT_EQ(girl->girlStateCounter, 1);
    w.Step(5);
    EXPECT_EQ(girl->girlStateCounter, 1) << "staying inside counts once";

    girl->transform()->SetPosition({-3, 14, 0});
    ASSERT_TRUE(w.StepUntil([&] { return girl->GetGirlState() == GirlState::Default; }, 4));
    EXPECT_EQ(girl->girlStateCounter, 0);
    EXPECT_TRUE(fails.empty());
}

}  // namespace
