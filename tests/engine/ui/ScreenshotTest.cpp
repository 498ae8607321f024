// A headless frame of a fixture canvas, checked at known pixels. The 375x667 screen is half
// the reference canvas, so every canvas unit is half a pixel.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/CanvasRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine::test {
namespace {

bool Near(Color a, Color b, float tolerance = 3.0f / 255.0f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult PixelIs(RenderDevice& d, int x, int y, Color expected) {
    Color c = d.ReadPixel(x, y);
    if (Near(c, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel " << x << "," << y << " is (" << c.r << ", " << c.g << ", " << c.b << ")";
}

const Color kCream = Color::FromBytes(0xFF, 0xF8, 0xEC);
const Color kPrimary = Color::FromBytes(0xFF, 0x8A, 0x5B);
const Color kSecondary = Color::FromBytes(0x6C, 0xC4, 0xA1);
const Color kDanger = Color::FromBytes(0xE8, 0x50, 0x5B);

class UIScreenshotTest : public ::testing::Test {
protected:
    UIScreenshotTest() : device(CanvasRenderDevice::Create(375, 667)) {
        Screen::SetSize(375, 667);
        UIScreen::SetSize({375, 667});
        w.world.System<RenderSystem>().SetDevice(device);
        w.LoadScene("UIScreenshot");
        w.world.System<RenderSystem>().DrawFrame();
        if (const char* out = std::getenv("RADISH_UI_SCREENSHOT")) device->SavePng(out);
    }
    ~UIScreenshotTest() override { UIScreen::SetSize({}); }
    TestWorld w;
    std::shared_ptr<RenderDevice> device;
};

TEST_F(UIScreenshotTest, ImagesAreDrawnInPlaceAndInOrder) {
    // The button: 150x50 pixels centred 150 pixels below the middle (187.5, 333.5).
    EXPECT_TRUE(PixelIs(*device, 187, 183, kPrimary));
    EXPECT_TRUE(PixelIs(*device, 187 + 70, 183 + 20, kPrimary));
    EXPECT_TRUE(PixelIs(*device, 187 + 80, 183, kCream)) << "just right of the button";
    EXPECT_TRUE(PixelIs(*device, 5, 5, kCream)) << "the background stretches to the corner";
}

TEST_F(UIScreenshotTest, FilledBarShowsItsLeftHalf) {
    // The bar: 200 pixels wide from x 87.5, centred at y 483.5; half filled from the left.
    EXPECT_TRUE(PixelIs(*device, 95, 483, kSecondary));
    EXPECT_TRUE(PixelIs(*device, 180, 483, kSecondary));
    EXPECT_TRUE(PixelIs(*device, 195, 483, kCream));
    EXPECT_TRUE(PixelIs(*device, 280, 483, kCream));
}

TEST_F(UIScreenshotTest, MaskCutsTheStripAtTheWindow) {
    // The window is 100x50 pixels centred at (187.5, 583.5); the strip is 300 pixels wide.
    EXPECT_TRUE(PixelIs(*device, 187, 583, kDanger));
    EXPECT_TRUE(PixelIs(*device, 187 + 45, 583, kDanger));
    EXPECT_TRUE(PixelIs(*device, 187 + 60, 583, kCream));
    EXPECT_TRUE(PixelIs(*device, 187 - 60, 583, kCream));
}

const Color kInk = Color::FromBytes(0x4A, 0x3B, 0x33);

TEST_F(UIScreenshotTest, SlicedPanelKeepsItsFrameWidth) {
    // 150x50 pixels from (37.5, 58.5); the 20-unit frame is 10 pixels wide at any panel size.
    EXPECT_TRUE(PixelIs(*device, 42, 83, kInk));
    EXPECT_TRUE(PixelIs(*device, 52, 83, kCream)) << "a stretched frame would be 30 pixels wide here";
    EXPECT_TRUE(PixelIs(*device, 112, 83, kCream));
    EXPECT_TRUE(PixelIs(*device, 183, 83, kInk));
    EXPECT_TRUE(PixelIs(*device, 112, 62, kInk));
}

TEST_F(UIScreenshotTest, GroupAlphaFadesWhatIsBelowIt) {
    Color half = Color::Lerp(kCream, Color::Black(), 0.5f);
    EXPECT_TRUE(PixelIs(*device, 287, 83, half));
}

TEST_F(UIScreenshotTest, OutlineDrawsAroundTheImage) {
    // A 20-pixel square at (312.5, 483.5) with copies 5 pixels away on the diagonals.
    EXPECT_TRUE(PixelIs(*device, 312, 483, kPrimary));
    EXPECT_TRUE(PixelIs(*device, 312 + 13, 483 + 13, kInk));
    EXPECT_TRUE(PixelIs(*device, 312 - 13, 483 - 13, kInk));
    EXPECT_TRUE(PixelIs(*device, 312 + 18, 483, kCream));
}

TEST_F(UIScreenshotTest, LabelTextIsInsideItsRectangle) {
    // The label's rectangle: 300x60 pixels centred on the screen.
    int inside = 0, outside = 0;
    for (int y = 300; y < 370; ++y)
        for (int x = 20; x < 355; ++x) {
            bool ink = !Near(device->ReadPixel(x, y), kCream, 40.0f / 255.0f);
            bool inRect = x >= 38 && x < 338 && y >= 303 && y < 364;
            (inRect ? inside : outside) += ink ? 1 : 0;
        }
    EXPECT_GT(inside, 200) << "the word leaves ink in its rectangle";
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace engine::test
