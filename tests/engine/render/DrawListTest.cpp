// Big textured pictures draw whole on both off-screen devices: the picture's four coloured
// quarters land where they belong, also in the far corner, where SDL's own triangle filler goes
// wrong on triangles this large unless the device cuts them.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

std::shared_ptr<Texture> Quarters(int width, int height, const Color colors[4]) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int q = 0; q < 4; ++q) {
        SDL_Rect r{(q % 2) * width / 2, (q / 2) * height / 2, width / 2, height / 2};
        SDL_FillRect(s, &r,
                     SDL_MapRGBA(s->format, ColorByte(colors[q].r), ColorByte(colors[q].g),
                                 ColorByte(colors[q].b), 255));
    }
    return Texture::FromSurface(s);
}

template <class Device>
class DrawListOn : public ::testing::Test {};
TYPED_TEST_SUITE(DrawListOn, OffscreenDevices, DeviceName);

TYPED_TEST(DrawListOn, ALargePictureKeepsEveryQuarterInPlace) {
    const Color colors[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};  // top-left first
    auto texture = Quarters(1400, 800, colors);
    auto device = TypeParam::Create(1500, 1000);
    device->Clear(Color::Black());
    DrawList list;
    list.AddRect({50, 100, 1400, 800}, Color::White(), texture.get());  // bottom-left origin
    list.Flush(*device);
    // Pixels count from the bottom left: the texture's top half is drawn from y 500 to 900.
    struct Probe {
        int x, y, quarter;
    } probes[] = {{60, 890, 0}, {1440, 890, 1}, {60, 110, 2}, {1440, 110, 3}, {1300, 200, 3}, {800, 400, 3}};
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(device->ReadPixel(p.x, p.y), colors[p.quarter]))
            << p.x << "," << p.y << ": " << Text(device->ReadPixel(p.x, p.y));
    EXPECT_TRUE(Near(device->ReadPixel(30, 500), Color::Black())) << "left of the picture";
}

}  // namespace
}  // namespace engine::test
