// One headless frame at 750x1334: 2,000 sprites through the render system on the headless device
// (our own rasteriser) and on SDL's software renderer, against the same triangles handed straight
// to SDL_RenderGeometry on SDL's software renderer (the floor our layer is measured against).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kWidth = 750, kHeight = 1334;

// A camera and kSprites sprites sharing one texture, at positions drawn from a fixed seed so that
// every run and device gets the same layout.
struct Scene {
    engine::World world;
    std::shared_ptr<engine::RenderDevice> device;
    std::shared_ptr<engine::Texture> texture =
        engine::Texture::Solid(32, 32, engine::Color::FromBytes(0xF7, 0xF4, 0xEE));
    explicit Scene(std::shared_ptr<engine::RenderDevice> d) : device(std::move(d)) {
        world.MakeCurrent();
        // The screen takes its size from the device, so the view matches the picture being drawn.
        engine::Screen::SetOutputSize(device->width(), device->height());
        world.System<engine::RenderSystem>().SetDevice(device);
        auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        cam->transform()->SetPosition({0, 0, -10});
        // Half the visible height: 19.2 units over 1334 pixels. The width then shows about 5.4
        // units either side, so sprites placed within 5 across and 9 up or down are wholly in
        // view.
        cam->orthographicSize = 9.6f;
        auto sprite = engine::Sprite::Create(texture, {0, 0, 32, 32}, {0.5f, 0.5f});
        engine::Random::InitState(1);
        for (int i = 0; i < kSprites; ++i) {
            auto* r = engine::GameObject::Create("S")->AddComponent<engine::SpriteRenderer>();
            r->sprite = sprite;
            // Orders 0 to 6 repeat in creation order, so sprites of one order are not created next
            // to each other.
            r->sortingOrder = i % 7;
            r->transform()->SetPosition(
                {engine::Random::Range(-5.0f, 5.0f), engine::Random::Range(-9.0f, 9.0f), 0});
        }
    }
};

void DrawFrames(benchmark::State& state, std::shared_ptr<engine::RenderDevice> device) {
    Scene s(std::move(device));
    auto& rs = s.world.System<engine::RenderSystem>();
    // Null for the canvas device, which then skips the flush below.
    auto* sdl = dynamic_cast<engine::SdlRenderDevice*>(s.device.get());
    for (auto _ : state) {
        rs.DrawFrame();
        // SDL queues its draws; flushing here keeps the drawing itself inside the timed iteration.
        if (sdl) SDL_RenderFlush(sdl->renderer());
    }
}

void BM_TwoThousandSpritesThroughTheRenderSystem(benchmark::State& state) {
    DrawFrames(state, engine::CanvasRenderDevice::Create(kWidth, kHeight));
}
BENCHMARK(BM_TwoThousandSpritesThroughTheRenderSystem)->Unit(benchmark::kMillisecond);

void BM_TwoThousandSpritesThroughTheRenderSystemOnSdl(benchmark::State& state) {
    DrawFrames(state, engine::SdlRenderDevice::CreateSoftware(kWidth, kHeight));
}
BENCHMARK(BM_TwoThousandSpritesThroughTheRenderSystemOnSdl)->Unit(benchmark::kMillisecond);

void BM_TheSameTrianglesStraightToSdl(benchmark::State& state) {
    std::shared_ptr<engine::SdlRenderDevice> sdl = engine::SdlRenderDevice::CreateSoftware(kWidth, kHeight);
    // Made for its texture; its sprites are never drawn here, as DrawFrame is not called.
    Scene s(sdl);
    SDL_Renderer* r = sdl->renderer();
    SDL_Texture* tex = s.texture->Upload(*sdl);
    // The quads the system draws, built once: only the submission is measured.
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    // Pixels per world unit, about 69.5, from the same 19.2 units of height as the scene's camera.
    const float ppu = kHeight / 19.2f;
    // The same seed, with x drawn before y as in Scene, gives the quads the sprites' positions.
    engine::Random::InitState(1);
    for (int i = 0; i < kSprites; ++i) {
        float x = engine::Random::Range(-5.0f, 5.0f) * ppu + kWidth / 2.0f;
        // World y points up and screen y down, hence the subtraction: a sprite at y = 9 lands
        // about 42 pixels from the top.
        float y = kHeight / 2.0f - engine::Random::Range(-9.0f, 9.0f) * ppu;
        float h = 0.16f * ppu;
        int base = static_cast<int>(v.size());
        SDL_Color c{255, 255, 255, 255};
        v.push_back({{x - h, y + h}, c, {0, 1}});
        v.push_back({{x + h, y + h}, c, {1, 1}});
        v.push_back({{x + h, y - h}, c, {1, 0}});
        v.push_back({{x - h, y - h}, c, {0, 0}});
        // Two triangles sharing the diagonal from corner 0 to corner 2. Adding base selects this
        // quad's own four vertices: the third quad has base 8 and uses 8, 9, 10 and 8, 10, 11.
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0x31, 0x4D, 0x79, 255);
        SDL_RenderClear(r);
        // All 2,000 quads go in one call, 8,000 vertices and 12,000 indices, in creation order
        // without regard to sortingOrder.
        SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
        SDL_RenderFlush(r);
    }
}
BENCHMARK(BM_TheSameTrianglesStraightToSdl)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
