// The portrait cap: outputs wider than 9:16 show the game in a centred column between bars.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

// The cap is static state that outlives a test, so the destructor lifts it again on every way out,
// an early return from a failed assertion included.
struct PortraitCap {
    PortraitCap() { Letterbox::SetMaxAspect(9, 16); }
    ~PortraitCap() { Letterbox::SetMaxAspect(0, 0); }
};

// The column's width is height x 9 / 16 rounded to the nearest pixel, and its x is half of what
// remains, rounded down: (1600 - 506) / 2 = 547 and (1000 - 563) / 2 = 218.
TEST(Letterbox, OnlyOutputsWiderThanTheCapGetBars) {
    PortraitCap cap;
    struct Case {
        int w, h;
        Rect expected;
    } cases[] = {
        {450, 800, {0, 0, 450, 800}},       // exactly 9:16
        {750, 1334, {0, 0, 750, 1334}},     // the reference screen is a little taller
        {600, 1400, {0, 0, 600, 1400}},     // a tall phone
        {1600, 900, {547, 0, 506, 900}},    // landscape: 900 x 9 / 16 = 506.25
        {1000, 1000, {218, 0, 563, 1000}},  // square: 562.5 rounds up
        {451, 800, {0, 0, 450, 800}},       // one pixel too wide: the odd pixel goes to the right bar
    };
    for (const Case& c : cases) {
        Rect a = Letterbox::Area(c.w, c.h);
        EXPECT_EQ(a, c.expected) << c.w << "x" << c.h << " gave " << a.x << "," << a.y << " " << a.width
                                 << "x" << a.height;
    }
    // Only the column's x is subtracted, 547 - 547 = 0; y stays as it is because the bars stand at
    // the sides.
    EXPECT_EQ(Letterbox::ToScreen({547, 10}, 1600, 900), (Vector2{0, 10}))
        << "the column's left edge is screen x 0";
    // The result is not clamped, 100 - 547 = -447, so a touch on a bar cannot pass for one on the
    // game's edge.
    EXPECT_EQ(Letterbox::ToScreen({100, 10}, 1600, 900), (Vector2{-447, 10}))
        << "a touch on a bar stays outside";
    // A zero aspect switches the cap off, and the area is the whole output again.
    Letterbox::SetMaxAspect(0, 0);
    EXPECT_EQ(Letterbox::Area(1600, 900), (Rect{0, 0, 1600, 900})) << "no cap, no bars";
}

TEST(Letterbox, FrameDrawsInsideTheColumnAndScreenIsItsSize) {
    PortraitCap cap;
    RenderWorld w(320, 180);  // column 101 wide at x 109
    const Color sky = Color::FromBytes(0x8F, 0xD3, 0xFF), mark{1, 0, 0, 1};
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    cam->backgroundColor = sky;
    // The pass draws in the column's coordinates, so its (0, 0) must come out at output x 109. The
    // lambda runs inside DrawFrame, and its check on the width is made there.
    w.render().AddPass(RenderStage::Ui, 0, "Corner", [&](RenderContext& ctx) {
        EXPECT_EQ(ctx.screenWidth, 101);
        ctx.drawList.AddRect({0, 0, 10, 10}, mark);  // the screen's bottom-left corner
    });
    w.device->Clear(Color::White());  // what an earlier frame left: the bars must come out black again
    w.render().DrawFrame();
    EXPECT_EQ(Screen::width(), 101);
    EXPECT_EQ(Screen::height(), 180);
    // Probes are in output pixels. The column covers x 109 to 209, so 108 and 210 are the first
    // bar pixels on either side and 209 is the last of the sky.
    struct Probe {
        int x, y;
        Color color;
    } probes[] = {{50, 90, Color::Black()},
                  {270, 90, Color::Black()},
                  {108, 150, Color::Black()},
                  {160, 150, sky},
                  {112, 5, mark},
                  {105, 5, Color::Black()},
                  {209, 150, sky},
                  {210, 150, Color::Black()}};
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(w.device->ReadPixel(p.x, p.y), p.color))
            << p.x << "," << p.y << " " << Text(w.device->ReadPixel(p.x, p.y));
    // The camera looks at the origin, which belongs at the middle of the column, 101 / 2 = 50.5,
    // and not at the output's middle, 160.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 0}).x, 50.5f, 0.01f) << "the camera's screen is the column";
}

TEST(Letterbox, ALowerResolutionIsDrawnSmallAndStretchedOverTheColumn) {
    PortraitCap cap;
    RenderWorld w(320, 180);  // column 101 wide at x 109
    Screen::SetOutputSize(320, 180);
    Screen::SetResolution(50, 90, false);
    // Declared after the cap and the world, this is destroyed before them, so the resolution is
    // cleared first; it would otherwise carry over into later tests.
    struct Restore {
        ~Restore() { Screen::ClearResolution(); }
    } restore;
    const Color sky = Color::FromBytes(0x8F, 0xD3, 0xFF), mark{1, 0, 0, 1};
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    cam->backgroundColor = sky;
    w.render().AddPass(RenderStage::Ui, 0, "Corner", [&](RenderContext& ctx) {
        EXPECT_EQ(ctx.screenWidth, 50) << "the frame is drawn at the resolution";
        EXPECT_EQ(ctx.screenHeight, 90);
        ctx.drawList.AddRect({0, 0, 5, 5}, mark);  // a tenth of the bottom-left corner
    });
    w.render().DrawFrame();
    // The size the game sees is the chosen resolution, while the full width remains that of the
    // column.
    EXPECT_EQ(Screen::width(), 50);
    EXPECT_EQ(Screen::fullWidth(), 101);
    // Stretching 50x90 over 101x180 scales by 2.02 and 2, so the 5x5 mark covers about x 109 to
    // 119 and y 0 to 10. The probe at (117, 8) would miss an unstretched mark, and (117, 12) lies
    // just above the stretched one.
    struct Probe {
        int x, y;
        Color color;
    } probes[] = {{50, 90, Color::Black()}, {160, 150, sky}, {112, 5, mark},
                  {117, 8, mark},           {117, 12, sky},  {140, 40, sky}};
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(w.device->ReadPixel(p.x, p.y), p.color))
            << p.x << "," << p.y << " " << Text(w.device->ReadPixel(p.x, p.y));
    // The column's top-right corner: 210 - 109 = 101 scales by 50 / 101 to 50, and 180 scales by
    // 90 / 180 to 90.
    Vector2 touch = Letterbox::ToScreen({109 + 101, 180}, 320, 180);
    EXPECT_NEAR(touch.x, 50, 0.01f) << "touches land at the resolution";
    EXPECT_NEAR(touch.y, 90, 0.01f);
}

}  // namespace
}  // namespace engine::test
