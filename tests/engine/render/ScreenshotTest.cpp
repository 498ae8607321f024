// A headless frame of a fixture scene, checked at known pixels and written as PNG.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

const Color kSky = Color::FromBytes(0x8F, 0xD3, 0xFF);
const Color kBlock = Color::FromBytes(0xE8, 0x50, 0x5B);
const Rect kLabel{220, 40, 160, 80};

// The fixture camera sees 4 x 4 units on 400 x 400 pixels: 100 pixels per unit, (0, 0) at the centre.
struct ScreenshotScene : RenderWorld {
    ScreenshotScene() : RenderWorld(400, 400) {
        LoadScene("RenderScreenshot");
        render().AddPass(RenderStage::Ui, 0, "Label", [](RenderContext& ctx) {
            TextStyle style;
            style.size = 40;
            style.color = Color::Black();
            style.alignment = TextAnchor::MiddleCenter;
            ctx.text.Draw(ctx.drawList, "Radish", style, kLabel);
        });
        render().DrawFrame();
    }
};

TEST(RenderScreenshot, SpriteBackgroundAndTextPixels) {
    ScreenshotScene s;
    // The block spans x 50..150 and y 150..200 (pivot bottom-left at (-1.5, -0.5)).
    for (auto [x, y] : {std::pair{55, 155}, {100, 175}, {145, 195}})
        EXPECT_TRUE(Near(s.device->ReadPixel(x, y), kBlock))
            << x << "," << y << " " << Text(s.device->ReadPixel(x, y));
    for (auto [x, y] : {std::pair{45, 175}, {155, 175}, {100, 145}, {100, 205}, {300, 300}, {5, 395}})
        EXPECT_TRUE(Near(s.device->ReadPixel(x, y), kSky))
            << x << "," << y << " " << Text(s.device->ReadPixel(x, y));

    int dark = 0, darkOutside = 0;
    for (int y = 0; y < 400; y += 2)
        for (int x = 200; x < 400; x += 2) {
            Color c = s.device->ReadPixel(x, y);
            bool isDark = c.r + c.g + c.b < 0.6f;
            bool inside = kLabel.Contains({static_cast<float>(x), static_cast<float>(y)});
            if (isDark) (inside ? dark : darkOutside)++;
        }
    EXPECT_GT(dark, 40) << "the label's glyphs are drawn inside its rectangle";
    EXPECT_EQ(darkOutside, 0);
}

TEST(RenderScreenshot, PngHoldsTheFrame) {
    ScreenshotScene s;
    auto file = s.dataDir / "shot.png";
    s.device->SavePng(file);
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(png);
    ASSERT_EQ(rgba->w, 400);
    ASSERT_EQ(rgba->h, 400);
    // PNG rows run from the top: screen y 175 is row 224.
    auto* p = static_cast<uint8_t*>(rgba->pixels) + 224 * rgba->pitch + 100 * 4;
    EXPECT_TRUE(Near(Color::FromBytes(p[0], p[1], p[2]), kBlock));
    EXPECT_EQ(p[3], 255);
    SDL_FreeSurface(rgba);
}

}  // namespace
}  // namespace engine::test
