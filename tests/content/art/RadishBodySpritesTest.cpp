// The radish body sprites as the game loads them: their size and pivot, and the rules their left
// outline keeps so that stacked bodies make one continuous climbing edge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

const char* const kFamilies[] = {"Begin", "White", "ChangeGreen", "Green", "ChangeEnd"};
constexpr int kVariants = 3;
constexpr float kJoinTolerance = 0.01f;

std::shared_ptr<Sprite> Body(const std::string& family, int i) {
    auto sprite = Resources::Load<Sprite>("Radish/" + family + "_" + std::to_string(i));
    if (!sprite) ADD_FAILURE() << "no sprite Radish/" << family << "_" << i;
    return sprite;
}

// The climbing edge: the outline's vertices left of x = -1 within heights +-10, upwards.
std::vector<Vector2> LeftEdge(const Sprite& s) {
    std::vector<Vector2> edge;
    for (const auto& poly : s.outlines())
        for (Vector2 p : poly)
            if (p.x < -1 && p.y > -10 && p.y < 10) edge.push_back(p);
    std::stable_sort(edge.begin(), edge.end(), [](Vector2 a, Vector2 b) { return a.y < b.y; });
    return edge;
}

// Degrees from straight up, positive when the edge leans out over the climber.
float Angle(Vector2 lower, Vector2 upper) {
    return std::atan2(-(upper.x - lower.x), upper.y - lower.y) * 57.29578f;
}

struct BodyCase {
    std::string family;
    int variant;
    std::string Name() const { return family + "_" + std::to_string(variant); }
};

std::vector<BodyCase> AllBodies() {
    std::vector<BodyCase> out;
    for (const char* f : kFamilies)
        for (int i = 0; i < kVariants; ++i) out.push_back({f, i});
    return out;
}

class RadishBodySprites : public ::testing::Test {
protected:
    TestWorld w;
};

TEST_F(RadishBodySprites, EachIsTheLeftHalfOfA19_2UnitBodyPivotedOnTheCentreLine) {
    for (const BodyCase& c : AllBodies()) {
        SCOPED_TRACE(c.Name());
        auto s = Body(c.family, c.variant);
        if (!s) continue;
        EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 100);
        EXPECT_NEAR(s->size().y, 19.2f, 1e-4f);
        EXPECT_FLOAT_EQ(s->pivot().x, 1);
        EXPECT_FLOAT_EQ(s->pivot().y, 0.5f);
        ASSERT_EQ(s->outlines().size(), 1u);
        for (Vector2 p : s->outlines()[0]) {
            EXPECT_LE(p.x, 0) << "past the centre line at height " << p.y;
            EXPECT_GE(p.x, -s->size().x) << "outside the art at height " << p.y;
            EXPECT_LE(std::fabs(p.y), 9.6f + 1e-4f);
        }
    }
}

TEST_F(RadishBodySprites, TheEdgeHasOnePointPerHeightAndIsALittleOver3UnitsOutWhereWidest) {
    for (const BodyCase& c : AllBodies()) {
        SCOPED_TRACE(c.Name());
        auto s = Body(c.family, c.variant);
        if (!s) continue;
        std::vector<Vector2> edge = LeftEdge(*s);
        ASSERT_GE(edge.size(), 8u);
        float widest = 0;
        for (size_t i = 0; i < edge.size(); ++i) {
            if (i > 0) {
                EXPECT_GT(edge[i].y, edge[i - 1].y) << "two edge points at one height";
            }
            widest = std::max(widest, -edge[i].x);
        }
        EXPECT_GE(widest, 3.0f - kJoinTolerance);
        // The bottom body's base spreads into the soil; every other body stays close to the join.
        EXPECT_LE(widest, c.family == "Begin" ? 3.9f : 3.5f);
    }
}

TEST_F(RadishBodySprites, ConsecutiveBodiesMeetAtTheSameXRunningStraightUp) {
    // Every top of a lower family meets every bottom of the family that may follow it.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"Begin", "White"},       {"Begin", "ChangeGreen"},     {"White", "White"}, {"White", "ChangeGreen"},
        {"ChangeGreen", "Green"}, {"ChangeGreen", "ChangeEnd"}, {"Green", "Green"}, {"Green", "ChangeEnd"}};
    for (auto& [lowerFamily, upperFamily] : pairs)
        for (int a = 0; a < kVariants; ++a)
            for (int b = 0; b < kVariants; ++b) {
                auto lower = Body(lowerFamily, a), upper = Body(upperFamily, b);
                if (!lower || !upper) continue;
                std::vector<Vector2> low = LeftEdge(*lower), up = LeftEdge(*upper);
                ASSERT_GE(low.size(), 2u);
                ASSERT_GE(up.size(), 2u);
                SCOPED_TRACE(lowerFamily + "_" + std::to_string(a) + " under " + upperFamily + "_" +
                             std::to_string(b));
                EXPECT_NEAR(low.back().y, 9.6f, kJoinTolerance);
                EXPECT_NEAR(up.front().y, -9.6f, kJoinTolerance);
                EXPECT_NEAR(low.back().x, up.front().x, kJoinTolerance);
                // No kink at the join: both edges arrive there nearly vertical.
                EXPECT_NEAR(Angle(low[low.size() - 2], low.back()), 0, 2);
                EXPECT_NEAR(Angle(up[0], up[1]), 0, 2);
            }
}

TEST_F(RadishBodySprites, TheFirstOfAFamilyIsStraightAndTheOthersBulgeGently) {
    for (const BodyCase& c : AllBodies()) {
        SCOPED_TRACE(c.Name());
        auto s = Body(c.family, c.variant);
        if (!s) continue;
        std::vector<Vector2> edge = LeftEdge(*s);
        // The top body is judged up to where its shoulder turns in: the part the climber climbs.
        size_t climbed = edge.size();
        if (c.family == "ChangeEnd")
            for (climbed = 0; climbed < edge.size() && edge[climbed].x < -2.6f; ++climbed) {
            }
        float steepest = 0, offJoin = 0;
        for (size_t i = 1; i < climbed; ++i)
            steepest = std::max(steepest, std::fabs(Angle(edge[i - 1], edge[i])));
        for (size_t i = 0; i < climbed; ++i) offJoin = std::max(offJoin, std::fabs(edge[i].x - edge[0].x));
        const bool top = c.family == "ChangeEnd";
        if (c.variant == 0 && !top) {
            // The bottom body's base widens slowly into the soil even on the straight one.
            EXPECT_LE(steepest, c.family == "Begin" ? 8.0f : 1.0f);
        } else {
            EXPECT_LE(steepest, 30.0f);
        }
        if (c.variant == 0 && top) {
            for (size_t i = 1; i < edge.size(); ++i) {
                EXPECT_GE(edge[i].x, edge[i - 1].x)
                    << "the straight top body only turns in, at height " << edge[i].y;
            }
        }
        if (c.variant > 0 && !top) {
            EXPECT_GE(offJoin, 0.15f) << "a variant needs bumps that show";
        }
    }
}

TEST_F(RadishBodySprites, TheTopBodyTurnsInPastTheGoalGlideEnd) {
    for (int i = 0; i < kVariants; ++i) {
        SCOPED_TRACE("ChangeEnd_" + std::to_string(i));
        auto s = Body("ChangeEnd", i);
        if (!s) continue;
        std::vector<Vector2> edge = LeftEdge(*s);
        ASSERT_FALSE(edge.empty());
        // The glide follows the edge from its lowest point while x < -2.6.
        size_t glide = 0;
        while (glide < edge.size() && edge[glide].x < -2.6f) ++glide;
        EXPECT_GE(glide, 2u) << "the glide needs a path";
        ASSERT_LT(glide, edge.size()) << "the outline never turns in past -2.6";
        // Past that point the shoulder keeps turning in, towards the leaves.
        for (size_t k = glide + 1; k < edge.size(); ++k) {
            EXPECT_GE(edge[k].x, edge[k - 1].x) << "at height " << edge[k].y;
        }
        EXPECT_GT(edge.back().x, -1.5f);
        EXPECT_LT(edge.back().y, 0.0f) << "the crown sits low enough to be seen at the goal";
    }
}

}  // namespace
}  // namespace engine::test
