// Cost of the UI per frame: 200 elements (a grid of 100 cells, each an image with a label)
// laid out, and laid out and drawn on a headless 750x1334 device.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/render/CanvasRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace engine;

// A null parent leaves the new object at the top of the hierarchy, as BuildScreen needs for its
// canvas.
RectTransform* AddRect(const std::string& name, Transform* parent) {
    auto* rt = GameObject::Create(name)->AddComponent<RectTransform>();
    if (parent) rt->SetParent(parent, false);
    return rt;
}

// 100 cells, each an image (100 elements) with a text child (100 more).
void BuildScreen() {
    RectTransform* root = AddRect("Canvas", nullptr);
    root->gameObject()->AddComponent<Canvas>();
    root->gameObject()->AddComponent<CanvasScaler>();
    RectTransform* gridRect = AddRect("Grid", root);
    // Anchors at the two corners with a zero size delta make the rect fill its parent, so the grid
    // takes its width from the canvas. The labels use the same setting to fill their cells.
    gridRect->SetAnchorMin({0, 0});
    gridRect->SetAnchorMax({1, 1});
    gridRect->SetSizeDelta({0, 0});
    auto* grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
    // On a canvas 750 units wide, five columns fit: 5 * 140 + 4 * 10 = 740.
    grid->cellSize = {140, 120};
    grid->spacing = {10, 10};
    for (int i = 0; i < 100; ++i) {
        RectTransform* cell = AddRect("Cell", gridRect);
        cell->gameObject()->AddComponent<Image>()->color = Color::FromBytes(0xFF, 0x8A, 0x5B);
        RectTransform* label = AddRect("Label", cell);
        label->SetAnchorMin({0, 0});
        label->SetAnchorMax({1, 1});
        label->SetSizeDelta({0, 0});
        auto* text = label->gameObject()->AddComponent<Text>();
        text->text = std::to_string(i);
        text->alignment = TextAnchor::MiddleCenter;
    }
}

void LayoutOnly(benchmark::State& state) {
    World world;
    // GameObject::Create is given no world, so the world is made current before BuildScreen
    // creates anything.
    world.MakeCurrent();
    UIScreen::SetSize({750, 1334});
    BuildScreen();
    // One frame runs before the timed loop, so first-frame work stays out of the measurement.
    world.RunFrame(1.0f / 60.0f);
    UISystem& ui = world.System<UISystem>();
    for (auto _ : state) {
        ui.Layout();
        // Using the result keeps the compiler from dropping the Collect call.
        benchmark::DoNotOptimize(ui.Collect());
    }
}
BENCHMARK(LayoutOnly);

void LayoutAndDraw(benchmark::State& state) {
    World world;
    world.MakeCurrent();
    UIScreen::SetSize({750, 1334});
    std::shared_ptr<RenderDevice> device = CanvasRenderDevice::Create(750, 1334);
    Screen::SetSize(750, 1334);
    // The device is attached before the warm-up frame, so that frame already runs with it in
    // place.
    world.System<RenderSystem>().SetDevice(device);
    BuildScreen();
    world.RunFrame(1.0f / 60.0f);
    // Only DrawFrame is timed; the device, the objects and the first frame are made outside the
    // loop.
    for (auto _ : state) world.System<RenderSystem>().DrawFrame();
}
BENCHMARK(LayoutAndDraw);

}  // namespace

BENCHMARK_MAIN();
