// A camera drawn into a render texture, read back, and shown by a later draw.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

TEST(RenderTextureReadBack, CameraDrawsIntoItsTarget) {
    RenderWorld w(64, 64);
    auto* cam = GameObject::Create("Offscreen")->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    cam->orthographicSize = 1;  // 2 units on 32 pixels
    cam->backgroundColor = Color{0, 0, 1, 1};
    cam->targetTexture = RenderTexture::Create(32, 16);
    auto* block = GameObject::Create("Block")->AddComponent<SpriteRenderer>();
    // 1 x 1 unit, pivot bottom-left at the origin: the upper-right quarter of the height.
    block->sprite = Sprite::Create(Texture::Solid(8, 8, Color::White()), {0, 0, 100, 100}, {0, 0});
    block->color = Color{1, 0, 0, 1};
    cam->Render();
    RenderDevice& dev = *w.device;
    auto& rt = *cam->targetTexture;
    // 16 pixels tall = 2 units; 32 wide = 4 units: the block covers x 16..24, y 8..16.
    EXPECT_TRUE(Near(rt.ReadPixel(dev, 20, 12), Color{1, 0, 0, 1})) << Text(rt.ReadPixel(dev, 20, 12));
    EXPECT_TRUE(Near(rt.ReadPixel(dev, 10, 12), Color{0, 0, 1, 1})) << Text(rt.ReadPixel(dev, 10, 12));
    EXPECT_TRUE(Near(rt.ReadPixel(dev, 20, 4), Color{0, 0, 1, 1})) << Text(rt.ReadPixel(dev, 20, 4));
    PixelBuffer pixels = rt.ReadPixels(dev);
    EXPECT_EQ(pixels.width, 32);
    EXPECT_EQ(pixels.height, 16);

    // The screen, without a screen camera, shows the target through a UI pass.
    w.render().AddPass(RenderStage::Ui, 0, "Show", [&](RenderContext& ctx) {
        ctx.drawList.AddRect({0, 0, 64, 32}, Color::White(), &rt);
    });
    w.render().DrawFrame();
    EXPECT_TRUE(Near(dev.ReadPixel(40, 24), Color{1, 0, 0, 1})) << Text(dev.ReadPixel(40, 24));
    EXPECT_TRUE(Near(dev.ReadPixel(10, 10), Color{0, 0, 1, 1})) << Text(dev.ReadPixel(10, 10));
    EXPECT_TRUE(Near(dev.ReadPixel(10, 50), Color::Black())) << Text(dev.ReadPixel(10, 50));
}

}  // namespace
}  // namespace engine::test
