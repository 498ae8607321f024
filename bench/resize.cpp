// A window resized from 450x800 to 900x1600 and back: every SVG picture of the shipped content
// (the designer art and the painted radish bodies) rasterised again at the new screen's scale,
// which is what a resize costs at most (a scene holds only some of them).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"

namespace {

std::vector<std::shared_ptr<engine::Sprite>> LoadEverySvg() {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const char* root : {RADISH_CONTENT_DIR, RADISH_GENERATED_CONTENT_DIR})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const auto& path = entry.path();
            if (path.extension() != ".svg") continue;
            auto sidecar = path.parent_path() / (path.stem().string() + ".sprite.json");
            sprites.push_back(engine::Sprite::LoadFiles(path.string(), sidecar.string()));
        }
    return sprites;
}

void BM_ResizeRasterisesEveryPictureAgain(benchmark::State& state) {
    // The raster scales of a 450x800 and a 900x1600 window against the 750x1334 reference.
    const float small = 450.0f / 750.0f, large = 900.0f / 750.0f;
    engine::Sprite::SetRasterScale(small);
    auto sprites = LoadEverySvg();
    bool toLarge = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Sprite::RasteriseAgain(toLarge ? large : small));
        toLarge = !toLarge;
    }
    state.counters["pictures"] = static_cast<double>(sprites.size());
}
BENCHMARK(BM_ResizeRasterisesEveryPictureAgain)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

BENCHMARK_MAIN();
