// The headless rasteriser: triangles sharing an edge cover each pixel once, pictures land texel for
// texel (also mirrored and turned), colours multiply and blend source-over, and viewport and clip
// hold drawing in. Far-off vertices neither crash nor wrap around. Big draws split into row bands
// on helpers come out as drawn in one band.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/host/JobPool.h"
#include "engine/render/SoftwareCanvas.h"

namespace engine::test {
namespace {

struct Surface {
    SDL_Surface* s;
    Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {}
    ~Surface() { SDL_FreeSurface(s); }
    uint8_t* At(int x, int y) const { return static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4; }
    uint32_t Pixel(int x, int y) const {
        uint8_t* p = At(x, y);
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
};

DeviceVertex V(float x, float y, float u = 0, float v = 0, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255,
               uint8_t a = 255) {
    return {x, y, r, g, b, a, u, v};
}

// A picture whose every texel is distinct: red is the column, green the row.
Surface Numbered(int w, int h) {
    Surface t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = t.At(x, y);
            p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 7, p[3] = 255;
        }
    return t;
}

TEST(SoftwareCanvas, TrianglesSharingAnEdgeBlendEachPixelOnce) {
    // Half-transparent white over black: a pixel blended twice would come out brighter, a missed
    // one black. Shared edges run through pixel centres (level, upright and slanted ones), and
    // a fan meets round an inner point.
    struct Case {
        const char* name;
        std::vector<DeviceVertex> vertices;
        std::vector<int> indices;
    } cases[] = {
        {"square", {V(2.5f, 2.5f), V(30.5f, 2.5f), V(30.5f, 30.5f), V(2.5f, 30.5f)}, {0, 1, 2, 0, 2, 3}},
        {"stacked",
         {V(4.5f, 4.5f), V(40.5f, 4.5f), V(40.5f, 20.5f), V(4.5f, 20.5f), V(40.5f, 50.5f), V(4.5f, 50.5f)},
         {0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5}},
        {"side by side",
         {V(4.5f, 4.5f), V(20.5f, 4.5f), V(20.5f, 40.5f), V(4.5f, 40.5f), V(50.5f, 4.5f), V(50.5f, 40.5f)},
         {0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2}},
        {"diamond", {V(32.5f, 2.5f), V(62.5f, 32.5f), V(32.5f, 62.5f), V(2.5f, 32.5f)}, {0, 1, 2, 0, 2, 3}},
        {"fan",
         {V(20.25f, 20.75f), V(2, 2), V(60, 5), V(55, 60), V(4, 50)},
         {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}},
    };
    for (const Case& c : cases) {
        Surface target(64, 64);
        SoftwareCanvas canvas(JobPool::Shared());
        canvas.SetTarget(target.s);
        canvas.Clear(Color::Black());
        std::vector<DeviceVertex> v = c.vertices;
        for (auto& p : v) p.a = 128;
        canvas.DrawTriangles(nullptr, v, c.indices);
        int covered = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                uint8_t r = target.At(x, y)[0];
                ASSERT_TRUE(r == 0 || r == 128) << c.name << ": pixel " << x << "," << y << " is " << int(r);
                covered += r == 128;
            }
        // The covered count matches the shape's area to within its outline.
        float area = 0;
        for (size_t t = 0; t < c.indices.size(); t += 3) {
            const auto &a = v[c.indices[t]], &b = v[c.indices[t + 1]], &d = v[c.indices[t + 2]];
            area += std::fabs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) / 2;
        }
        EXPECT_NEAR(covered, area, area * 0.05f) << c.name;
    }
}

TEST(SoftwareCanvas, PicturesLandTexelForTexel) {
    Surface texture = Numbered(16, 8);
    // uv corners in order top-left, top-right, bottom-right, bottom-left of the picture.
    struct Case {
        const char* name;
        float uv[4][2];
        // The texel (column, row) expected at target pixel (x, y) for a 16x8 picture at 10,20.
        int (*column)(int x, int y);
        int (*row)(int x, int y);
    } cases[] = {
        {"upright",
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         [](int x, int) { return x; },
         [](int, int y) { return y; }},
        {"mirrored",
         {{1, 0}, {0, 0}, {0, 1}, {1, 1}},
         [](int x, int) { return 15 - x; },
         [](int, int y) { return y; }},
        {"upside down",
         {{0, 1}, {1, 1}, {1, 0}, {0, 0}},
         [](int x, int) { return x; },
         [](int, int y) { return 7 - y; }},
    };
    for (const Case& c : cases) {
        Surface target(40, 40);
        SoftwareCanvas canvas(JobPool::Shared());
        canvas.SetTarget(target.s);
        canvas.Clear(Color::Clear());
        std::vector<DeviceVertex> v = {V(10, 20, c.uv[0][0], c.uv[0][1]), V(26, 20, c.uv[1][0], c.uv[1][1]),
                                       V(26, 28, c.uv[2][0], c.uv[2][1]), V(10, 28, c.uv[3][0], c.uv[3][1])};
        canvas.DrawTriangles(texture.s, v, std::vector<int>{0, 1, 2, 0, 2, 3});
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint8_t* p = target.At(10 + x, 20 + y);
                ASSERT_EQ(p[0], c.column(x, y)) << c.name << " at " << x << "," << y;
                ASSERT_EQ(p[1], c.row(x, y)) << c.name << " at " << x << "," << y;
            }
        EXPECT_EQ(target.At(9, 20)[3], 0) << c.name << ": nothing left of the picture";
        EXPECT_EQ(target.At(26, 27)[3], 0) << c.name << ": nothing right of the picture";
    }
    // Turned a quarter: the picture's columns run down the target.
    Surface target(40, 40);
    SoftwareCanvas canvas(JobPool::Shared());
    canvas.SetTarget(target.s);
    std::vector<DeviceVertex> v = {V(10, 4, 0, 1), V(18, 4, 0, 0), V(18, 20, 1, 0), V(10, 20, 1, 1)};
    canvas.DrawTriangles(texture.s, v, std::vector<int>{0, 1, 2, 0, 2, 3});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint8_t* p = target.At(10 + x, 4 + y);
            ASSERT_EQ(p[0], y) << "turned, at " << x << "," << y;
            ASSERT_EQ(p[1], 7 - x) << "turned, at " << x << "," << y;
        }
}

TEST(SoftwareCanvas, ColoursMultiplyAndBlendSourceOver) {
    Surface texture(2, 1);
    uint8_t* t = texture.At(0, 0);
    t[0] = 200, t[1] = 100, t[2] = 50, t[3] = 255;  // opaque
    t[4] = 255, t[5] = 255, t[6] = 255, t[7] = 64;  // a quarter covering
    Surface target(4, 1);
    SoftwareCanvas canvas(JobPool::Shared());
    canvas.SetTarget(target.s);
    canvas.Clear(Color::FromBytes(0, 0, 200, 255));
    // Vertex colour half red: the texel's red halves, the rest goes to zero.
    std::vector<DeviceVertex> v = {V(0, 0, 0, 0, 128, 255, 255, 255), V(4, 0, 1, 0, 128, 255, 255, 255),
                                   V(4, 1, 1, 1, 128, 255, 255, 255), V(0, 1, 0, 1, 128, 255, 255, 255)};
    canvas.DrawTriangles(texture.s, v, std::vector<int>{0, 1, 2, 0, 2, 3});
    EXPECT_EQ(target.Pixel(0, 0), 0x646432FFu);  // 200 * 128 / 255 = 100, 100, 50, opaque
    // 255 * 128 / 255 = 128 red at a quarter over blue 200: 32 red, 64 green, 214 blue.
    EXPECT_EQ(target.Pixel(3, 0), 0x2040D6FFu);
    // Colours change across a triangle: red to green along a row.
    canvas.Clear(Color::Black());
    std::vector<DeviceVertex> g = {V(0, 0, 0, 0, 255, 0, 0), V(4, 0, 0, 0, 0, 255, 0),
                                   V(4, 1, 0, 0, 0, 255, 0), V(0, 1, 0, 0, 255, 0, 0)};
    canvas.DrawTriangles(nullptr, g, std::vector<int>{0, 1, 2, 0, 2, 3});
    EXPECT_GT(target.At(0, 0)[0], 200);
    EXPECT_LT(target.At(0, 0)[1], 50);
    EXPECT_LT(target.At(3, 0)[0], 50);
    EXPECT_GT(target.At(3, 0)[1], 200);
}

TEST(SoftwareCanvas, ViewportAndClipHoldDrawingIn) {
    Surface target(20, 20);
    SoftwareCanvas canvas(JobPool::Shared());
    canvas.SetTarget(target.s);
    canvas.Clear(Color::Black());
    canvas.SetViewport(SDL_Rect{5, 5, 10, 10});
    canvas.SetClip(SDL_Rect{2, 0, 4, 20});  // relative to the viewport: target columns 7 to 10
    canvas.FillRect({-100, -100, 1000, 1000}, Color::White());
    std::vector<DeviceVertex> v = {V(-50, -50, 0, 0, 255, 0, 0), V(50, -50, 0, 0, 255, 0, 0),
                                   V(0, 50, 0, 0, 255, 0, 0)};
    canvas.DrawTriangles(nullptr, v, std::vector<int>{0, 1, 2});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            bool inside = x >= 7 && x < 11 && y >= 5 && y < 15;
            ASSERT_EQ(target.Pixel(x, y), inside ? 0xFF0000FFu : 0x000000FFu) << x << "," << y;
        }
    // Clear ignores both.
    canvas.Clear(Color::White());
    EXPECT_EQ(target.Pixel(0, 0), 0xFFFFFFFFu);
}

TEST(SoftwareCanvas, FarOffVerticesDrawTheVisiblePartOnly) {
    Surface target(16, 16);
    SoftwareCanvas canvas(JobPool::Shared());
    canvas.SetTarget(target.s);
    canvas.Clear(Color::Black());
    // A huge triangle covering the target, a sliver far away, and bad indices.
    std::vector<DeviceVertex> v = {V(-1e9f, -1e9f), V(1e9f, -1e9f),      V(0, 1e9f),
                                   V(1e12f, 1e12f), V(1e12f + 5, 1e12f), V(1e12f, 1e12f + 5)};
    canvas.DrawTriangles(nullptr, v, std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 99, -1, 0, 1});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(target.Pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
}

TEST(SoftwareCanvas, BandsOnHelpersDrawWhatOneBandDraws) {
    // Overlapping translucent, shaded and textured triangles over most of a 300x300 target: each
    // draw is big enough to be split, and a band edge in the wrong place would show.
    Surface texture = Numbered(16, 8);
    std::vector<DeviceVertex> v = {V(-10, -10, 0, 0, 255, 0, 0, 200), V(310, 5, 1, 0, 0, 255, 0, 120),
                                   V(150, 290.5f, 0.5f, 1, 0, 0, 255, 255),
                                   V(20.25f, 280, 1, 1, 255, 255, 255, 90),
                                   V(295, 270.75f, 0, 1, 40, 80, 120, 160)};
    const std::vector<int> indices = {0, 1, 2, 0, 3, 4, 1, 4, 3};
    auto draw = [&](Jobs& jobs) {
        Surface target(300, 300);
        SoftwareCanvas canvas(jobs);
        canvas.SetTarget(target.s);
        canvas.Clear(Color::FromBytes(10, 20, 30, 255));
        canvas.FillRect({0, 100, 300, 180}, Color::FromBytes(200, 100, 50, 128));
        canvas.DrawTriangles(texture.s, v, indices);
        canvas.DrawTriangles(nullptr, v, indices);
        return std::vector<uint8_t>(static_cast<uint8_t*>(target.s->pixels),
                                    static_cast<uint8_t*>(target.s->pixels) + target.s->h * target.s->pitch);
    };
    JobPool alone(0, "none"), helped(3, "test bands");
    EXPECT_TRUE(draw(alone) == draw(helped));
}

}  // namespace
}  // namespace engine::test
