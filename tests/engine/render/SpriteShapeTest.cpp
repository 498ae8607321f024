// Sprite shapes: a band along a Bezier spline, an optional filled inside, geometry rebuilt
// only when the spline changes.
#include <SDL.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteShapeController.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Triangulate.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

// Draws sprite shapes through the render system and reads single pixels back, so geometry is
// judged by what reaches the screen. The controller holds the spline and the renderer the colours,
// both on one object. A test edits the spline, draws a frame and only then probes pixels, since
// edits show up with the next frame. The last tests use Spline and the triangulation directly,
// without drawing.
const Color kBand = Color::FromBytes(0xF2, 0xB1, 0x3A);
const Color kFill = Color::FromBytes(0x3A, 0x7B, 0xF2);

// 100x100 pixels over 2x2 units: 50 pixels per unit, the origin at (50, 50).
struct ShapeWorld : RenderWorld {
    SpriteShapeController* shape = nullptr;
    SpriteShapeRenderer* renderer = nullptr;

    ShapeWorld() : RenderWorld(100, 100) {
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->transform()->SetPosition({0, 0, -10});
        cam->orthographicSize = 1;
        cam->backgroundColor = Color::Black();
        auto* go = GameObject::Create("Shape");
        shape = go->AddComponent<SpriteShapeController>();
        renderer = go->AddComponent<SpriteShapeRenderer>();
        renderer->color = kBand;
        renderer->fillColor = kFill;
    }
    // Meant for an empty spline: inserting at index i then appends, because an index equal to the
    // point count is allowed. On a filled spline the new points would land in front of the old
    // ones. The height comes second because the point must exist before it can be set.
    void Points(std::initializer_list<Vector3> points, float height) {
        int i = 0;
        for (Vector3 p : points) {
            shape->spline.InsertPointAt(i, p);
            shape->spline.SetHeight(i++, height);
        }
    }
    // World point to pixel colour.
    Color At(float x, float y) {
        // World (0.3, 0.5) reads pixel (65, 75); rows count upwards with y. Points must stay
        // within -1 and just below 1 on both axes to hit the target.
        return device->ReadPixel(static_cast<int>(50 + x * 50), static_cast<int>(50 + y * 50));
    }
};

struct Expect {
    float x, y;
    Color color;
};

// Uses EXPECT, so one wrong pixel does not hide the others. The label tells apart the several
// calls a test may make.
void ExpectPixels(ShapeWorld& w, std::initializer_list<Expect> cases, const char* what) {
    for (const Expect& e : cases)
        EXPECT_TRUE(Near(w.At(e.x, e.y), e.color)) << what << ": at (" << e.x << ", " << e.y << ") "
                                                   << Text(w.At(e.x, e.y)) << " expected " << Text(e.color);
}

TEST(SpriteShape, OpenBandCoversItsHeightAlongTheCurveOnly) {
    ShapeWorld w;
    w.Points({{0, -0.8f, 0}, {0, 0.8f, 0}}, 0.4f);
    // Moving the object shifts the band, as spline points are local to it. Its middle is now x =
    // 0.3 and half the height is 0.2, so it spans 0.1 to 0.5: 0.15 and 0.45 hit, 0.05 and 0.55
    // miss.
    w.shape->transform()->SetPosition({0.3f, 0, 0});
    w.render().DrawFrame();
    ExpectPixels(w,
                 {{0.3f, 0, kBand},
                  {0.15f, 0.5f, kBand},
                  {0.45f, -0.5f, kBand},  // inside the 0.4 band
                  {0.05f, 0, Color::Black()},
                  {0.55f, 0, Color::Black()},  // beyond half the height
                  {0.3f, 0.9f, Color::Black()},
                  {0.3f, -0.9f, Color::Black()}},  // beyond the ends
                 "vertical band");
}

TEST(SpriteShape, HeightsVaryAlongTheBand) {
    ShapeWorld w;
    w.Points({{-0.8f, 0, 0}, {0.8f, 0, 0}}, 0.8f);
    // Overrides only the end point. Half the height is 0.4 at the start and 0.05 at the end, so a
    // probe 0.3 off the middle line hits near the start and misses near the end.
    w.shape->spline.SetHeight(1, 0.1f);
    w.render().DrawFrame();
    // Wide at the start (0.8), narrow at the end (0.1).
    ExpectPixels(w, {{-0.7f, 0.3f, kBand}, {0.7f, 0.3f, Color::Black()}, {0.7f, 0, kBand}}, "tapered band");
}

TEST(SpriteShape, TangentsBendTheCurveUnlessLinear) {
    for (auto mode : {ShapeTangentMode::Linear, ShapeTangentMode::Broken, ShapeTangentMode::Continuous}) {
        ShapeWorld w;
        w.Points({{-0.8f, -0.5f, 0}, {0.8f, -0.5f, 0}}, 0.15f);
        // The modes are set before the tangents because a continuous point mirrors each tangent it
        // is given onto its other side. The mirrored ones point away from this single segment, so
        // Broken and Continuous must give the same curve here.
        w.shape->spline.SetTangentMode(0, mode);
        w.shape->spline.SetTangentMode(1, mode);
        w.shape->spline.SetRightTangent(0, {0, 1.6f, 0});
        w.shape->spline.SetLeftTangent(1, {0, 1.6f, 0});
        w.render().DrawFrame();
        // Linear points ignore their tangents, so the band stays at y = -0.5. Otherwise the two
        // inner Bezier points weigh 3/8 each at the middle, which gives the 0.75, and -0.5 + 1.2 =
        // 0.7 is the height probed.
        bool curved = mode != ShapeTangentMode::Linear;
        // Both handles pull up by 1.6: the curve's middle rises by 0.75 x 1.6 = 1.2.
        ExpectPixels(
            w, {{0, -0.5f, curved ? Color::Black() : kBand}, {0, 0.7f, curved ? kBand : Color::Black()}},
            curved ? "curved" : "linear");
    }
}

TEST(SpriteShape, InsertedAndRemovedPointsChangeTheGeometry) {
    ShapeWorld w;
    w.Points({{-0.8f, 0, 0}, {0.8f, 0, 0}}, 0.2f);
    w.render().DrawFrame();
    ExpectPixels(w, {{0, 0, kBand}, {0, 0.6f, Color::Black()}}, "two points");
    // Taken after the first frame, so the count already includes the initial build. The checks
    // compare against it and do not depend on how many builds that took.
    int builds = w.shape->geometryBuilds();
    w.render().DrawFrame();
    EXPECT_EQ(w.shape->geometryBuilds(), builds) << "an unchanged spline is not rebuilt";

    // The old end point moves from index 1 to 2, so index 1 now names the peak. Its height is set
    // to match its neighbours.
    w.shape->spline.InsertPointAt(1, {0, 0.6f, 0});
    w.shape->spline.SetHeight(1, 0.2f);
    w.render().DrawFrame();
    EXPECT_GT(w.shape->geometryBuilds(), builds);
    // (-0.4, 0.3) is halfway up the slope from (-0.8, 0) to (0, 0.6). The old straight band must
    // be gone from (0, 0).
    ExpectPixels(w, {{0, 0.6f, kBand}, {-0.4f, 0.3f, kBand}, {0, 0, Color::Black()}},
                 "a peak inserted in the middle");

    w.shape->spline.RemovePointAt(1);
    w.render().DrawFrame();
    ExpectPixels(w, {{0, 0, kBand}, {0, 0.6f, Color::Black()}}, "the peak removed");

    // An empty spline must also replace the old geometry; otherwise the last band would stay on
    // screen.
    w.shape->spline.Clear();
    w.render().DrawFrame();
    ExpectPixels(w, {{0, 0, Color::Black()}}, "cleared");
    EXPECT_EQ(w.shape->spline.GetPointCount(), 0);
}

TEST(SpriteShape, ClosedSplineJoinsItsEndsAndFillsItsInside) {
    // The two colours are what each case expects at the middle of the left side and inside the
    // square.
    struct Case {
        bool closed, fill;
        Color closingEdge, inside;
    };
    for (Case c :
         {Case{false, true, Color::Black(), Color::Black()},  // open: no closing edge, nothing to fill
          Case{true, false, kBand, Color::Black()}, Case{true, true, kBand, kFill}}) {
        ShapeWorld w;
        // A square, clockwise; the closing edge runs down the left side.
        w.Points({{-0.6f, 0.6f, 0}, {0.6f, 0.6f, 0}, {0.6f, -0.6f, 0}, {-0.6f, -0.6f, 0}}, 0.2f);
        w.shape->spline.SetOpenEnded(!c.closed);
        w.shape->fillInterior = c.fill;
        w.render().DrawFrame();
        std::string what = std::string(c.closed ? "closed" : "open") + (c.fill ? " filled" : "");
        // The band reaches 0.1 to either side of the outline, from 0.5 to 0.7. Both inside probes
        // are thus clear of it and show only the fill, while (0.9, 0.9) lies outside everything.
        ExpectPixels(w,
                     {{0, 0.6f, kBand},
                      {0.6f, 0, kBand},
                      {-0.6f, 0, c.closingEdge},
                      {0, 0, c.inside},
                      {0.2f, -0.3f, c.inside},
                      {0.9f, 0.9f, Color::Black()}},
                     what.c_str());
    }
}

TEST(SpriteShape, EdgeArtTilesAlongTheLength) {
    ShapeWorld w;
    // 40 x 10 pixels at 100 per unit: a 0.4-unit tile, red on its first half, blue on its second.
    auto tex = Texture::Solid(40, 10, Color{1, 0, 0, 1});
    SDL_Surface* s = tex->surface();
    for (int y = 0; y < s->h; ++y)
        for (int x = 20; x < 40; ++x) {
            // Rows are pitch bytes apart, which may be more than width x 4, so the address is
            // built from pitch and not from the width.
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = 0, p[1] = 0, p[2] = 255, p[3] = 255;
        }
    // The pixels were written straight into the surface, behind the texture's back, so it has to
    // be told that they changed.
    tex->MarkDirty();
    w.shape->edgeSprite = Sprite::Create(tex, {0, 0, 40, 10}, {0.5f, 0.5f}, 100);
    // White leaves the art's own red and blue unchanged; the band colour set by the constructor
    // would tint them.
    w.renderer->color = Color::White();
    w.Points({{-0.8f, 0, 0}, {0.8f, 0, 0}}, 0.3f);
    w.render().DrawFrame();
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // Four tiles from x = -0.8: each a red 0.2 then a blue 0.2.
    ExpectPixels(w,
                 {{-0.7f, 0, red},
                  {-0.5f, 0.1f, blue},
                  {-0.3f, 0, red},
                  {-0.1f, -0.1f, blue},
                  {0.1f, 0, red},
                  {0.3f, 0, blue},
                  {0.5f, 0, red},
                  {0.7f, 0, blue}},
                 "tiled edge art");
}

TEST(SpriteShape, ContentSetsPointsHeightsColoursAndSorting) {
    // A plain RenderWorld, because the shape and its colours have to come from the loaded scene
    // and not from ShapeWorld's constructor.
    RenderWorld w(100, 100);
    w.LoadScene("RenderSpriteShape");
    auto* go = w.world.Find("Surface");
    ASSERT_NE(go, nullptr);
    auto* shape = go->GetComponent<SpriteShapeController>();
    auto* renderer = go->GetComponent<SpriteShapeRenderer>();
    // Fatal checks, as both pointers are dereferenced below.
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sortingOrder, 3);
    ASSERT_EQ(shape->spline.GetPointCount(), 3);
    EXPECT_FALSE(shape->spline.isOpenEnded());
    EXPECT_FLOAT_EQ(shape->spline.GetHeight(2), 0.1f);
    EXPECT_EQ(shape->spline.GetTangentMode(2), ShapeTangentMode::Broken);
    EXPECT_EQ(shape->spline.GetLeftTangent(2), (Vector3{0.1f, 0, 0}));
    w.render().DrawFrame();
    // The triangle sits 0.1 up: its base at y = -0.4, its inside around (0, 0).
    for (auto [x, y, c] : {std::tuple{50, 30, kBand}, {50, 55, kFill}, {10, 10, Color::Black()}})
        EXPECT_TRUE(Near(w.device->ReadPixel(x, y), c))
            << x << "," << y << " " << Text(w.device->ReadPixel(x, y));
    // The bounds cover the band around the three points.
    Bounds b = renderer->bounds();
    // The lower bound is 0.1 below the base at -0.4, so the bounds take in the band's thickness
    // and the object's position, not just the spline points.
    EXPECT_NEAR(b.min().y, -0.5f, 0.02f);
    EXPECT_NEAR(b.max().y, 0.85f, 0.05f);
}

TEST(Spline, PointEditsAndTangentModes) {
    Spline s;
    s.InsertPointAt(0, {1, 0, 0});
    s.InsertPointAt(0, {0, 0, 0});  // before the first
    s.InsertPointAt(2, {2, 0, 0});  // after the last
    EXPECT_EQ(s.GetPosition(0), (Vector3{0, 0, 0}));
    EXPECT_EQ(s.GetPosition(2), (Vector3{2, 0, 0}));

    s.SetTangentMode(1, ShapeTangentMode::Continuous);
    // Writing one side of a continuous point also writes the other with its sign turned: (-0.5,
    // 0.25) gives (0.5, -0.25).
    s.SetLeftTangent(1, {-0.5f, 0.25f, 0});
    EXPECT_EQ(s.GetRightTangent(1), (Vector3{0.5f, -0.25f, 0})) << "continuous tangents stay opposite";
    // Changing the mode keeps both tangents as they were; only later writes stop being mirrored.
    s.SetTangentMode(1, ShapeTangentMode::Broken);
    s.SetRightTangent(1, {0, 1, 0});
    EXPECT_EQ(s.GetLeftTangent(1), (Vector3{-0.5f, 0.25f, 0})) << "broken tangents stay apart";

    // Revisions are compared only for being equal or different, so no test relies on their size or
    // step. A copy keeps the stamp while its content is the same, and an edit to it must change
    // it.
    uint64_t before = s.revision();
    s.SetHeight(1, 2);
    EXPECT_NE(s.revision(), before);
    Spline copy = s;
    EXPECT_EQ(copy.revision(), s.revision());
    copy.SetPosition(0, {0, 1, 0});
    EXPECT_NE(copy.revision(), s.revision()) << "an edited copy never matches the original's stamp";
}

TEST(Spline, BadIndicesThrowNamingTheIndex) {
    Spline s;
    s.InsertPointAt(0, {});
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    // With one point, inserting accepts indices 0 and 1, while removing, reading and setting
    // accept only 0. Index 2 is therefore the first bad one for an insert and 1 for the rest.
    for (const Case& c : {Case{"insert past the end", [&] { s.InsertPointAt(2, {}); }},
                          Case{"insert before the start", [&] { s.InsertPointAt(-1, {}); }},
                          Case{"remove missing", [&] { s.RemovePointAt(1); }},
                          Case{"set missing", [&] { s.SetPosition(5, {}); }},
                          Case{"read missing", [&] { (void)s.GetHeight(1); }}}) {
        try {
            c.call();
            ADD_FAILURE() << c.what << " did not throw";
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find("spline point"), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
    // A refused call leaves the spline as it was: still the one point.
    EXPECT_EQ(s.GetPointCount(), 1);
}

TEST(Triangulate, ConcaveOutlinesOfEitherWindingAreCoveredExactly) {
    // An L shape (area 3) and its reverse; a square with a repeated and a collinear point (area 4).
    std::vector<Vector2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // The L is listed counter-clockwise, so reading it backwards gives the clockwise case.
    std::vector<Vector2> lReversed(l.rbegin(), l.rend());
    std::vector<Vector2> square = {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}};
    for (auto [outline, area] : {std::pair{l, 3.0f}, {lReversed, 3.0f}, {square, 4.0f}}) {
        std::vector<int> tri = TriangulatePolygon(outline);
        ASSERT_EQ(tri.size() % 3, 0u);
        float sum = 0;
        for (size_t i = 0; i < tri.size(); i += 3) {
            Vector2 a = outline[tri[i]], b = outline[tri[i + 1]], c = outline[tri[i + 2]];
            // Twice the signed area, positive when counter-clockwise. For (0,0), (2,0), (2,1) it
            // is 2 x 1 - 0 x 2 = 2, an area of 1. A triangle using both copies of the repeated
            // point would give 0 and fail.
            float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            EXPECT_GT(twice, 0) << "every triangle is counter-clockwise and not degenerate";
            sum += twice / 2;
        }
        // All areas are positive, so nothing cancels: an overlap alone would push the sum above
        // the outline's area, and a gap alone would leave it below.
        EXPECT_NEAR(sum, area, 1e-4f);
    }
    // Two points enclose nothing; the answer is an empty list, not an error.
    EXPECT_TRUE(TriangulatePolygon(std::vector<Vector2>{{0, 0}, {1, 1}}).empty());
}

}  // namespace
}  // namespace engine::test
