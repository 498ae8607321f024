// The outline post effect on both off-screen devices: a glow of its colour just outside a
// sprite's alpha edge, nothing far off, the sprite itself untouched when the glow is cut out,
// and only the objects of the outline layer outlined.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "util/OutlineFilter.h"

namespace {

using engine::Color;
using engine::GameObject;

constexpr int kSize = 120;  // screen pixels; 100 pixels a world unit
constexpr int kOutlined = 9, kOther = 10;

template <class Device>
class OutlineOn : public ::testing::Test {
protected:
    OutlineOn() : device(Device::Create(kSize, kSize)) {
        engine::Screen::SetOutputSize(kSize, kSize);
        w.world.System<engine::RenderSystem>().SetDevice(device);
        GameObject* cam = GameObject::Create("Camera");
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 0.6f;
        camera->backgroundColor = Color::Black();
        filter = cam->AddComponent<OutlineFilter>();
        filter->color = Color{1, 0, 0, 1};
        filter->width = 40;  // 2.5 pixels an offset on this screen, a glow about 8 pixels deep
        filter->cutOut = 1;
        filter->outlineLayer = 1 << kOutlined;
    }
    // A white square 0.4 units wide, its edge the picture's alpha edge, centred at x.
    void AddSquare(float x, int layer) {
        GameObject* go = GameObject::Create("Square");
        go->SetLayer(layer);
        go->transform()->SetPosition({x, 0, 0});
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Sprite::Create(engine::Texture::Solid(4, 4, Color::White()), {0, 0, 40, 40},
                                           {0.5f, 0.5f});
    }
    Color PixelAfterAFrame(int x, int y) {
        w.Step();
        w.world.System<engine::RenderSystem>().DrawFrame();
        return device->ReadPixel(x, y);
    }

    engine::test::TestWorld w;
    std::shared_ptr<engine::RenderDevice> device;
    engine::Camera* camera = nullptr;
    OutlineFilter* filter = nullptr;
};
TYPED_TEST_SUITE(OutlineOn, engine::test::OffscreenDevices, engine::test::DeviceName);

TYPED_TEST(OutlineOn, GlowsJustOutsideTheAlphaEdgeOfTheOutlinedLayerOnly) {
    this->AddSquare(0, kOutlined);  // x 40 to 79 on screen
    struct Probe {
        int x, y;
        const char* what;
        bool red;  // else exactly as drawn without the effect
        Color drawn;
    } probes[] = {
        {60, 60, "the sprite itself, glow cut out", false, Color::White()},
        {82, 60, "just right of the edge", true, {}},
        {37, 60, "just left of the edge", true, {}},
        {60, 82, "just above", true, {}},
        {110, 60, "far off", false, Color::Black()},
        {60, 5, "far below", false, Color::Black()},
    };
    for (const Probe& p : probes) {
        Color c = this->PixelAfterAFrame(p.x, p.y);
        if (p.red) {
            EXPECT_GT(c.r, 0.3f) << p.what << " " << engine::test::Text(c);
            EXPECT_LT(c.g, 0.05f) << p.what << " " << engine::test::Text(c);
        } else {
            EXPECT_TRUE(engine::test::Near(c, p.drawn)) << p.what << " " << engine::test::Text(c);
        }
    }

    // A square on another layer gets no outline.
    this->filter->outlineLayer = 1 << kOther;
    Color c = this->PixelAfterAFrame(82, 60);
    EXPECT_TRUE(engine::test::Near(c, Color::Black())) << engine::test::Text(c);
}

TYPED_TEST(OutlineOn, WithoutCutOutTheGlowCoversTheObject) {
    this->AddSquare(0, kOutlined);
    this->filter->cutOut = 0;
    Color c = this->PixelAfterAFrame(60, 60);
    EXPECT_GT(c.r, 0.9f);
    EXPECT_LT(c.g, 0.1f) << "red over white " << engine::test::Text(c);
}

}  // namespace
