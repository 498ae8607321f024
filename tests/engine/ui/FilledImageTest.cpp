// Filled images on both off-screen devices: the picture, nine-sliced by its border, stays where
// the whole image would draw it and is cut at the fill, so a bar's caps keep their width at any
// amount. The picture is a 40-pixel square, a 10-pixel red ring around green, on a 200x100
// image from (20, 20) on a black 240x140 screen (y from the bottom). A picture squeezed into the
// filled part instead would show red 15 pixels in from an edge, where the ring ends at 10.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIScreen.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine::test {
namespace {

const Color kRing = Color::FromBytes(255, 0, 0);
const Color kMiddle = Color::FromBytes(0, 255, 0);
const Color kNothing = Color::Black();

std::shared_ptr<Sprite> RingPicture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            bool ring = x < 10 || x >= 30 || y < 10 || y >= 30;
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = ring ? 255 : 0, p[1] = ring ? 0 : 255, p[2] = 0, p[3] = 255;
        }
    auto sprite = Sprite::Create(Texture::FromSurface(s), {0, 0, 40, 40}, {0.5f, 0.5f}, 100);
    sprite->SetBorder(10, 10, 10, 10);
    return sprite;
}

struct Probe {
    int x, y;  // in the image, from its lower-left corner
    Color expected;
};

// Turning clockwise, as images do unless told otherwise.
struct PixelCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    std::vector<Probe> probes;
};

template <class Device>
class FilledImageOn : public ::testing::Test {};
TYPED_TEST_SUITE(FilledImageOn, OffscreenDevices, DeviceName);

TYPED_TEST(FilledImageOn, EveryFillMethodCutsThePictureInPlace) {
    const PixelCase cases[] = {
        {"the left half",
         FillMethod::Horizontal,
         0,
         0.5f,
         {{5, 50, kRing}, {15, 50, kMiddle}, {95, 50, kMiddle}, {50, 5, kRing}, {105, 50, kNothing}}},
        {"the right 30%",
         FillMethod::Horizontal,
         1,
         0.3f,
         {{195, 50, kRing}, {185, 50, kMiddle}, {145, 50, kMiddle}, {135, 50, kNothing}}},
        {"the lower half",
         FillMethod::Vertical,
         0,
         0.5f,
         {{100, 5, kRing}, {100, 15, kMiddle}, {100, 45, kMiddle}, {5, 30, kRing}, {100, 55, kNothing}}},
        {"a quarter turn clockwise from the bottom",
         FillMethod::Radial360,
         0,
         0.25f,
         {{5, 30, kRing}, {30, 30, kMiddle}, {150, 30, kNothing}, {30, 70, kNothing}}},
        {"three quarters clockwise from the top",
         FillMethod::Radial360,
         2,
         0.75f,
         {{195, 70, kRing}, {170, 70, kMiddle}, {170, 30, kMiddle}, {30, 30, kMiddle}, {30, 70, kNothing}}},
        {"half of the turn about the bottom edge",
         FillMethod::Radial180,
         0,
         0.5f,
         {{5, 50, kRing}, {30, 50, kMiddle}, {150, 50, kNothing}}},
        {"half of the turn about the lower left",
         FillMethod::Radial90,
         0,
         0.5f,
         {{5, 60, kRing}, {20, 60, kMiddle}, {60, 20, kNothing}}},
    };
    auto sprite = RingPicture();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<RenderDevice> device = TypeParam::Create(240, 140);
        TestWorld w;
        Screen::SetSize(240, 140);
        Screen::SetOutputSize(240, 140);
        UIScreen::SetSize({240, 140});
        w.world.System<RenderSystem>().SetDevice(device);
        RectTransform* canvas = AddRect("Canvas", nullptr, {0, 0});
        canvas->gameObject()->AddComponent<Canvas>();
        Image* image = AddImage("Fill", canvas, {200, 100});
        image->sprite = sprite;
        image->type = ImageType::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        w.world.System<RenderSystem>().DrawFrame();
        for (const Probe& p : c.probes) {
            Color seen = device->ReadPixel(20 + p.x, 20 + p.y);
            EXPECT_TRUE(Near(seen, p.expected)) << "at " << p.x << "," << p.y << ": " << Text(seen);
        }
    }
    UIScreen::SetSize({});
}

}  // namespace
}  // namespace engine::test
