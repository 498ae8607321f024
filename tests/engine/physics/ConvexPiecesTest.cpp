/*
 * Checks that cutting an outline into convex pieces keeps its area and that a collider given the
 * same outline contains the same points. One shared set of outlines drives both checks: the first
 * looks at each piece's size, winding and total area, the second samples a grid and compares the
 * collider with a crossing-number test written here. Outlines without area are tried separately
 * and must give no pieces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/ConvexPieces.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

// A wavy outline like a radish edge: a lobed ring, concave between the lobes.
std::vector<Vector2> Lobed(int points, float radius, float depth, int lobes) {
    std::vector<Vector2> out;
    for (int i = 0; i < points; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(points);
        // With radius 3, depth 1 and 5 lobes, r swings between 2 and 4; depth 0 leaves a regular
        // polygon. The angle rises with i, so the points run counter-clockwise.
        float r = radius + depth * std::sin(static_cast<float>(lobes) * a);
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

// Crossing-number test, independent of the decomposition.
bool Inside(const std::vector<Vector2>& poly, Vector2 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vector2 a = poly[i], b = poly[j];
        // The y test counts an endpoint on one side only, so an outline crossing p's height at a
        // vertex toggles once. It also rejects horizontal edges before their zero height could
        // become the divisor.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

float DistanceToOutline(const std::vector<Vector2>& poly, Vector2 p) {
    float best = 1e9f;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vector2 a = poly[j], ab = poly[i] - a;
        float t = std::clamp(Vector2::Dot(p - a, ab) / ab.SqrMagnitude(), 0.0f, 1.0f);
        best = std::min(best, (p - (a + ab * t)).Magnitude());
    }
    return best;
}

struct Outline {
    const char* what;
    std::vector<Vector2> points;
};

std::vector<Outline> Outlines() {
    std::vector<Vector2> clockwise = Lobed(48, 3, 1, 5);
    // Same shape with the opposite winding; its pieces must still come out counter-clockwise.
    std::reverse(clockwise.begin(), clockwise.end());
    return {
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
        {"convex 16-gon (more points than one Box2D polygon holds)", Lobed(16, 2, 0, 0)},
        {"lobed ring", Lobed(48, 3, 1, 5)},
        {"lobed ring, clockwise", clockwise},
        {"comb with repeated and collinear points",
         {{0, 0},
          {4, 0},
          {4, 0},
          {4, 3},
          {3, 3},
          {3, 1},
          {2, 1},
          {2, 3},
          {1.5f, 3},
          {1, 3},
          {1, 1},
          {0.5f, 1},
          {0, 1}}},
    };
}

TEST(ConvexPieces, PiecesAreConvexSmallAndCoverThePolygonExactly) {
    for (const Outline& o : Outlines()) {
        SCOPED_TRACE(o.what);
        auto pieces = ConvexPieces(o.points, 8);
        ASSERT_FALSE(pieces.empty());
        float area = 0;
        for (auto& piece : pieces) {
            ASSERT_GE(piece.size(), 3u);
            ASSERT_LE(piece.size(), 8u);
            for (size_t i = 0; i < piece.size(); ++i) {
                Vector2 a = piece[i], b = piece[(i + 1) % piece.size()], c = piece[(i + 2) % piece.size()];
                // Strictly positive, so a piece may hold neither a repeated point nor three in a
                // line, although the comb outline contains both.
                EXPECT_GT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0)
                    << "convex, counter-clockwise";
            }
            area += SignedArea2(piece);
        }
        // The pieces add up positive, while the clockwise ring's own signed area is negative,
        // hence the fabs. The tolerance is a thousandth of the area.
        EXPECT_NEAR(area, std::fabs(SignedArea2(o.points)), 1e-3f * std::fabs(SignedArea2(o.points)));
    }
}

TEST(ConvexPieces, DegenerateOutlinesGiveNoPiece) {
    EXPECT_TRUE(ConvexPieces({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(ConvexPieces({{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty()) << "collinear";
    EXPECT_TRUE(ConvexPieces({{1, 1}, {1, 1}, {1, 1}}).empty());
}

TEST(ConvexPieces, PolygonColliderContainsExactlyThePointsInsideItsOutline) {
    for (const Outline& o : Outlines()) {
        SCOPED_TRACE(o.what);
        TestWorld w;
        auto* poly = GameObject::Create("Poly")->AddComponent<PolygonCollider2D>();
        poly->SetPoints(o.points);
        Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (Vector2 p : o.points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        int checked = 0;
        for (int i = 0; i <= 40; ++i)
            for (int j = 0; j <= 40; ++j) {
                // The unequal offsets 0.37 and 0.61 keep samples strictly inside the bounds and
                // away from their diagonal symmetry.
                Vector2 p{lo.x + (hi.x - lo.x) * (i + 0.37f) / 41.0f,
                          lo.y + (hi.y - lo.y) * (j + 0.61f) / 41.0f};
                if (DistanceToOutline(o.points, p) < 0.02f) continue;  // too close to call
                ++checked;
                ASSERT_EQ(poly->OverlapPoint(p), Inside(o.points, p)) << "at " << p.x << ", " << p.y;
            }
        // Of the 41 * 41 = 1681 samples, over 1000 must survive the skip, or the comparison would
        // prove little.
        EXPECT_GT(checked, 1000);
    }
}

}  // namespace
}  // namespace engine::test
