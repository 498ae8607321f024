// What every render device does alike, on both off-screen devices: fills replace pixels and
// clears cover the whole target, triangles blend source-over and land texel for texel, the
// viewport and the clip hold drawing in, and pixels read back relative to the viewport, also
// from a render texture, after which the screen's viewport and clip are back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

// The fixture holds no state: each test makes its own device through TypeParam::Create, so the
// same body runs once for every type in OffscreenDevices and both must meet the same expectations.
template <class Device>
class RenderDeviceOn : public ::testing::Test {};
TYPED_TEST_SUITE(RenderDeviceOn, OffscreenDevices, DeviceName);

// The pixel's bytes as 0xRRGGBBAA.
uint32_t Bytes(const PixelBuffer& pixels, int x, int y) {
    // Each byte is widened before its shift, since a red of 255 moved up 24 bits would not fit a
    // signed int.
    const uint8_t* p = pixels.At(x, y);
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// A white vertex, so a picture keeps its own colours and only the alpha weakens it. Positions are
// pixels from the viewport's top-left corner.
DeviceVertex V(float x, float y, float u = 0, float v = 0, uint8_t a = 255) {
    return {x, y, 255, 255, 255, a, u, v};
}

TYPED_TEST(RenderDeviceOn, FillsReplaceInsideViewportAndClipAndClearsCoverEverything) {
    auto device = TypeParam::Create(40, 30);
    device->Clear(Color::FromBytes(0, 0, 255));
    device->SetViewport(SDL_Rect{5, 5, 20, 10});
    device->SetClip(SDL_Rect{2, 2, 10, 4});  // relative to the viewport: x 7 to 16, y 7 to 10
    // The rectangle is far larger than the screen, so only the viewport and clip can bound it. The
    // half alpha tells replacing from blending: the bytes must come out as 0xFF000080, with no
    // blue mixed in.
    device->FillRect({-100, -100, 1000, 1000}, Color::FromBytes(255, 0, 0, 128));
    // Reads are relative to the viewport, so it is lifted to get the whole frame. The clip stays
    // set and does not narrow the read.
    device->SetViewport(std::nullopt);
    PixelBuffer frame = device->ReadPixels(std::nullopt);
    ASSERT_EQ(frame.width, 40);
    ASSERT_EQ(frame.height, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            bool inside = x >= 7 && x < 17 && y >= 7 && y < 11;
            ASSERT_EQ(Bytes(frame, x, y), inside ? 0xFF000080u : 0x0000FFFFu) << x << "," << y;
        }

    // The same viewport and clip are set again to show that Clear, unlike FillRect, ignores both.
    device->SetViewport(SDL_Rect{5, 5, 20, 10});
    device->SetClip(SDL_Rect{2, 2, 10, 4});
    device->Clear(Color::White());
    device->SetViewport(std::nullopt);
    frame = device->ReadPixels(std::nullopt);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(Bytes(frame, x, y), 0xFFFFFFFFu) << "cleared, " << x << "," << y;
}

TYPED_TEST(RenderDeviceOn, TrianglesBlendOverWhatIsThereInsideViewportAndClip) {
    auto device = TypeParam::Create(40, 40);
    device->Clear(Color::Black());
    device->SetViewport(SDL_Rect{10, 10, 20, 20});
    device->SetClip(SDL_Rect{0, 0, 10, 20});  // x 10 to 19, y 10 to 29
    // At the viewport's bottom, y 20, this triangle still spans x -40 to 40, so it covers the
    // whole viewport and none of its own edges show in the result.
    std::vector<DeviceVertex> cover = {V(-100, -100, 0, 0, 128), V(100, -100, 0, 0, 128),
                                       V(0, 100, 0, 0, 128)};
    device->DrawTriangles(nullptr, cover, std::vector<int>{0, 1, 2});
    device->SetClip(std::nullopt);
    device->SetViewport(std::nullopt);
    PixelBuffer frame = device->ReadPixels(std::nullopt);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const uint8_t* p = frame.At(x, y);
            bool inside = x >= 10 && x < 20 && y >= 10 && y < 30;
            // White at alpha 128 over black gives 255 * 128 / 255 = 128; the margin of 1 leaves
            // room for the devices to round differently.
            if (inside)
                ASSERT_NEAR(p[0], 128, 1) << x << "," << y << ": half white over black";
            else
                ASSERT_EQ(Bytes(frame, x, y), 0x000000FFu) << x << "," << y;
        }
}

TYPED_TEST(RenderDeviceOn, AnUprightPictureLandsTexelForTexel) {
    // Every texel distinct: red is the column, green the row.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            // Rows are found by pitch, which may be more than the 64 bytes of pixels. The largest
            // values, 150 and 140, fit a byte without wrapping.
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<uint8_t>(x * 10), p[1] = static_cast<uint8_t>(y * 20), p[2] = 7, p[3] = 255;
        }
    auto picture = Texture::FromSurface(s);
    auto device = TypeParam::Create(40, 40);
    device->Clear(Color::Black());
    device->SetViewport(SDL_Rect{4, 6, 30, 30});
    // The quad is 16 x 8 pixels at whole positions, the picture's own size, so each pixel shows
    // one texel. A shift or any smoothing would change the bytes: texel (3, 2) must read
    // 0x1E2807FF.
    std::vector<DeviceVertex> v = {V(10, 20, 0, 0), V(26, 20, 1, 0), V(26, 28, 1, 1), V(10, 28, 0, 1)};
    device->DrawTriangles(picture.get(), v, std::vector<int>{0, 1, 2, 0, 2, 3});
    PixelBuffer drawn = device->ReadPixels(SDL_Rect{10, 20, 16, 8});  // relative to the viewport
    ASSERT_EQ(drawn.width, 16);
    ASSERT_EQ(drawn.height, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(Bytes(drawn, x, y), uint32_t(x * 10) << 24 | uint32_t(y * 20) << 16 | 0x07FFu)
                << x << "," << y;
    device->SetViewport(std::nullopt);
    // The picture's corner is at x 4 + 10 = 14 and y 6 + 20 = 26 from the top. ReadPixel counts
    // rows from the bottom, so that row is 40 - 1 - 26 = 13.
    EXPECT_EQ(device->ReadPixel(13, 40 - 1 - 26), Color::FromBytes(0, 0, 0))
        << "left of the picture, y from the bottom";
    EXPECT_EQ(device->ReadPixel(14, 40 - 1 - 26), Color::FromBytes(0, 0, 7)) << "the picture's first texel";
}

TYPED_TEST(RenderDeviceOn, ARenderTextureTakesTheDrawingAndGivesTheScreenItsViewportAndClipBack) {
    auto device = TypeParam::Create(20, 20);
    auto texture = RenderTexture::Create(8, 4);
    device->Clear(Color::Black());
    // This viewport begins at x 10, beyond the 8 pixel width of the texture. If it still applied
    // after SetTarget, the red fill would miss the texture.
    device->SetViewport(SDL_Rect{10, 0, 10, 20});
    device->SetClip(SDL_Rect{0, 0, 5, 20});
    ASSERT_TRUE(device->SetTarget(texture.get()));
    EXPECT_EQ(device->target(), texture.get());
    device->Clear(Color::FromBytes(0, 255, 0));
    device->FillRect({0, 0, 2, 4}, Color::FromBytes(255, 0, 0));
    ASSERT_TRUE(device->SetTarget(nullptr));
    // Neither viewport nor clip is set again after the switch back, so the fill tests that the
    // device restored them: it may reach only x 10 to 14, over the full height.
    device->FillRect({0, 0, 20, 20}, Color::White());  // in the screen's viewport and clip again

    // The texture is read while the screen is the target, and the target must still be the screen
    // afterwards.
    PixelBuffer pixels = texture->ReadPixels(*device);
    ASSERT_EQ(pixels.width, 8);
    ASSERT_EQ(pixels.height, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(Bytes(pixels, x, y), x < 2 ? 0xFF0000FFu : 0x00FF00FFu) << x << "," << y;
    EXPECT_EQ(device->target(), nullptr) << "reading a render texture keeps the target";
    device->SetClip(std::nullopt);
    device->SetViewport(std::nullopt);
    PixelBuffer frame = device->ReadPixels(std::nullopt);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(Bytes(frame, x, y), x >= 10 && x < 15 ? 0xFFFFFFFFu : 0x000000FFu) << x << "," << y;
}

}  // namespace
}  // namespace engine::test
