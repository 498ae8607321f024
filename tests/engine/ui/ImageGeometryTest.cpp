/*
 * Checks the geometry behind UI images without a device: meshes are built on a 200x100 rectangle
 * and judged by their covered area, by points inside or outside them and by texture coordinates. A
 * plain quad or a nine-sliced bar is built first as the whole picture, then the fill step cuts it
 * into a second mesh. The last test checks how a picture is fitted into a rectangle of another
 * shape.
 */
#include <gtest/gtest.h>

#include "engine/ui/ImageGeometry.h"

namespace engine::test {
namespace {

using namespace ImageGeometry;

// Tests a point against each triangle by the signs of three cross products. Mixed signs mean the
// point is outside; all of one sign means inside, so either winding works. A zero counts as
// neither sign, so a point on an edge is covered, and probes should stay clear of cut lines.
bool Covers(const UIMesh& m, Vector2 p) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                c = m.vertices[m.indices[i + 2]].position;
        auto side = [](Vector2 p0, Vector2 p1, Vector2 q) {
            return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
        };
        float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

const Rect kRect{0, 0, 200, 100};
const Rect kUV{0, 0, 1, 1};

// The part of a one-quad picture of `uv` on kRect.
UIMesh FilledQuad(Rect uv, FillMethod method, int origin, float amount, bool clockwise) {
    // The picture goes in as one mesh and the cut part comes out in another, so m holds nothing
    // but the filled part.
    UIMesh picture, m;
    picture.AddQuad(kRect, uv, Color::White());
    Filled(m, picture, kRect, method, origin, amount, clockwise);
    return m;
}

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // A negative value leaves the area unchecked, as for the quarter turn about the lower left.
    float area;  // fraction of the rectangle
    // A negative x skips that probe: an empty fill has no inside point and a full one no outside
    // point.
    Vector2 inside, outside;
};

TEST(ImageGeometryTest, FillsCoverThePartTheirOriginAndDirectionSay) {
    const FillCase cases[] = {
        {"left 30%", FillMethod::Horizontal, 0, true, 0.3f, 0.3f, {10, 50}, {100, 50}},
        {"right 30%", FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {190, 50}, {100, 50}},
        {"top 40%", FillMethod::Vertical, 1, true, 0.4f, 0.4f, {100, 90}, {100, 40}},
        {"from the top, clockwise a quarter",
         FillMethod::Radial360,
         2,
         true,
         0.25f,
         0.25f,
         {150, 75},
         {50, 75}},
        {"from the top, anticlockwise a quarter",
         FillMethod::Radial360,
         2,
         false,
         0.25f,
         0.25f,
         {50, 75},
         {150, 75}},
        {"from the bottom, clockwise a quarter",
         FillMethod::Radial360,
         0,
         true,
         0.25f,
         0.25f,
         {50, 25},
         {150, 25}},
        {"from the right, clockwise a half",
         FillMethod::Radial360,
         1,
         true,
         0.5f,
         0.5f,
         {100, 10},
         {100, 90}},
        {"from the top, three quarters", FillMethod::Radial360, 2, true, 0.75f, 0.75f, {50, 25}, {50, 75}},
        {"half turn about the bottom edge", FillMethod::Radial180, 0, true, 0.5f, 0.5f, {50, 50}, {150, 50}},
        {"quarter turn about the lower left", FillMethod::Radial90, 0, true, 0.5f, -1, {20, 90}, {90, 20}},
        {"nothing at zero", FillMethod::Radial360, 0, true, 0, 0, {-1, -1}, {100, 50}},
        {"whole at one", FillMethod::Radial360, 0, true, 1, 1, {199, 99}, {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UIMesh m = FilledQuad(kUV, c.method, c.origin, c.amount, c.clockwise);
        if (c.area >= 0) {
            EXPECT_NEAR(m.Area() / (kRect.width * kRect.height), c.area, 1e-3f);
        }
        if (c.inside.x >= 0) {
            EXPECT_TRUE(Covers(m, c.inside));
        }
        if (c.outside.x >= 0) {
            EXPECT_FALSE(Covers(m, c.outside));
        }
    }
}

TEST(ImageGeometryTest, FillTextureFollowsThePositions) {
    // The picture uses the right half of the texture, u 0.5 to 1. Half a fill ends at 0.5 + 0.5 *
    // 0.5 = 0.75; a fill that ignored the offset of the part would end elsewhere.
    UIMesh m = FilledQuad({0.5f, 0, 0.5f, 1}, FillMethod::Horizontal, 0, 0.5f, true);
    float maxU = 0;
    for (auto& v : m.vertices) maxU = std::max(maxU, v.uv.x);
    EXPECT_NEAR(maxU, 0.75f, 1e-5f) << "half the width shows half the texture part";

    // Every vertex of a radial cut shows the texel that lies under it in the whole picture.
    UIMesh turn = FilledQuad({0.5f, 0, 0.5f, 1}, FillMethod::Radial360, 2, 0.6f, true);
    for (auto& v : turn.vertices) {
        // Position maps linearly to texture: x 100 of 200 gives 0.5 + 0.5 * 0.5 = 0.75.
        EXPECT_NEAR(v.uv.x, 0.5f + v.position.x / 200 * 0.5f, 1e-4f);
        EXPECT_NEAR(v.uv.y, v.position.y / 100, 1e-4f);
    }
}

// A bar with round caps, nine-sliced: filling it cuts the bar, so the left cap keeps its width
// and the cut edge shows the middle of the picture, not its right cap squeezed in.
TEST(ImageGeometryTest, AFilledSlicedBarIsCutNotSqueezed) {
    UIMesh bar;
    // The caps are 20 units wide and take a quarter of the texture each, so x 20 to 180 shows u
    // 0.25 to 0.75. The cut at x 60 then lies at 0.25 + 40 / 160 * 0.5 = 0.375.
    Sliced(bar, kRect, kUV, {20, 0, 20, 0}, {0.25f, 0, 0.25f, 0}, true, Color::White());
    UIMesh m;
    Filled(m, bar, kRect, FillMethod::Horizontal, 0, 0.3f, true);
    EXPECT_NEAR(m.Area(), 60 * 100, 1e-2f);
    float maxX = 0, maxU = 0;
    for (auto& v : m.vertices) {
        maxX = std::max(maxX, v.position.x);
        maxU = std::max(maxU, v.uv.x);
        if (v.position.x == 20) {
            EXPECT_NEAR(v.uv.x, 0.25f, 1e-5f) << "the cap ends where it ends on the whole bar";
        }
    }
    EXPECT_NEAR(maxX, 60, 1e-4f);
    EXPECT_GT(maxU, 0.25f);
    EXPECT_LT(maxU, 0.75f) << "the cut edge lies in the middle part of the picture";

    UIMesh whole;
    // At amount 1 no cut is made, so the vertex count must match the source whatever the method.
    Filled(whole, bar, kRect, FillMethod::Vertical, 1, 1, true);
    EXPECT_EQ(whole.vertices.size(), bar.vertices.size()) << "a full fill is the whole picture";
}

TEST(ImageGeometryTest, SlicedCornersKeepTheirSizeAndShrinkWhenTooBig) {
    UIMesh m;
    // Borders run left, bottom, right, top, first in units of the rectangle and then as fractions
    // of the texture.
    Sliced(m, kRect, kUV, {20, 10, 20, 10}, {0.25f, 0.25f, 0.25f, 0.25f}, true, Color::White());
    ASSERT_EQ(m.indices.size(), 9u * 6);
    // The first quad is the lower-left corner: 20 x 10 with the texture's lower-left quarter.
    EXPECT_EQ(m.vertices[2].position, (Vector2{20, 10}));
    EXPECT_EQ(m.vertices[2].uv, (Vector2{0.25f, 0.25f}));
    EXPECT_NEAR(m.Area(), 200 * 100, 1e-2f);

    UIMesh hollow;
    // Without the centre quad the hole is 200 - 40 by 100 - 20, leaving 20000 - 12800 = 7200.
    Sliced(hollow, kRect, kUV, {20, 10, 20, 10}, {0.25f, 0.25f, 0.25f, 0.25f}, false, Color::White());
    EXPECT_NEAR(hollow.Area(), 200 * 100 - 160 * 80, 1e-2f);

    UIMesh small;
    // Left and right borders need 60 of the 30 available, so both are halved to 10 and 20. The
    // vertical ones fit in 100 and stay at 10.
    Sliced(small, {0, 0, 30, 100}, kUV, {20, 10, 40, 10}, {0.25f, 0.25f, 0.25f, 0.25f}, true, Color::White());
    EXPECT_EQ(small.vertices[2].position, (Vector2{10, 10})) << "20:40 borders share the 30 width";
}

// The scale is the smaller of the two ratios, and the pivot shares out the space left over. A
// 50x50 picture in 200x100 doubles to 100x100, leaving 100 across: pivot 0 puts it at x 0, pivot
// 0.5 at x 50.
TEST(ImageGeometryTest, PreserveAspectFitsAndPlacesByPivot) {
    Rect wide = PreserveAspect(kRect, {50, 50}, {0, 0.5f});
    EXPECT_EQ(wide, (Rect{0, 0, 100, 100}));
    Rect centred = PreserveAspect(kRect, {50, 50}, {0.5f, 0.5f});
    EXPECT_EQ(centred, (Rect{50, 0, 100, 100}));
    Rect tall = PreserveAspect({0, 0, 100, 200}, {100, 50}, {0.5f, 1});
    EXPECT_EQ(tall, (Rect{0, 150, 100, 50}));
}

}  // namespace
}  // namespace engine::test
