// Art rasterised again for a new screen: a window resized to a size draws the frame that a
// window opened at that size draws, not the old pixels stretched.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasRenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

constexpr const char* kArt = RADISH_TEST_FIXTURES_DIR "/render/RenderDisc.svg";

// A camera showing two units of height, and the disc (one unit, 100 pixels per unit) in the middle.
void AddDisc() {
    auto* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 1;
    auto* disc = GameObject::Create("Disc")->AddComponent<SpriteRenderer>();
    disc->sprite = Sprite::LoadFiles(kArt, "/nonexistent/none.sprite.json");
}

// Starts on a `start`-pixel square screen with art for it, then, when `resizeTo` differs,
// the screen becomes that size, the art rasterised again if `rasteriseAgain`; the last frame.
PixelBuffer Frame(int start, int resizeTo, bool rasteriseAgain) {
    RenderWorld w(start, start);
    Sprite::SetRasterScale(start / 200.0f);
    AddDisc();
    w.render().DrawFrame();
    if (resizeTo != start) {
        auto device = CanvasRenderDevice::Create(resizeTo, resizeTo);
        Screen::SetOutputSize(resizeTo, resizeTo);
        w.render().SetDevice(std::shared_ptr<RenderDevice>(std::move(device)));
        if (rasteriseAgain) {
            EXPECT_GE(Sprite::RasteriseAgain(resizeTo / 200.0f), 1);
        }
        w.render().DrawFrame();
    }
    PixelBuffer frame = w.render().device().ReadPixels(std::nullopt);
    Sprite::SetRasterScale(1);
    return frame;
}

int PixelsApart(const PixelBuffer& a, const PixelBuffer& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    int apart = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < 4; ++c)
                if (std::abs(a.At(x, y)[c] - b.At(x, y)[c]) > 2) {
                    ++apart;
                    break;
                }
    return apart;
}

TEST(RasteriseAgain, AResizedFrameMatchesOneStartedAtThatSize) {
    const PixelBuffer opened = Frame(200, 200, false);
    EXPECT_EQ(PixelsApart(Frame(50, 200, true), opened), 0);
    // The comparison sees the blur: the small art stretched differs along every edge.
    EXPECT_GT(PixelsApart(Frame(50, 200, false), opened), 100);
}

TEST(RasteriseAgain, SpritesKeepTheirSizeInUnits) {
    Sprite::SetRasterScale(0.5f);
    auto sprite = Sprite::LoadFiles(kArt, "/nonexistent/none.sprite.json");
    EXPECT_EQ(sprite->texture()->width(), 50);
    Sprite::RasteriseAgain(2);
    EXPECT_EQ(sprite->texture()->width(), 200);
    EXPECT_FLOAT_EQ(sprite->size().x, 1.0f);
    Sprite::SetRasterScale(1);
}

}  // namespace
}  // namespace engine::test
