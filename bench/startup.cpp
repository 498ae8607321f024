// Start-up to the first drawn title frame, side by side with a floor program (startup_floor.cpp:
// SDL video with the dummy driver, one 750x1334 frame drawn, one PNG written). Each iteration runs
// the floor and then the game, so that both see the same load on a shared machine; the counters
// are the medians of both and their ratio. The game runs headless for four frames: the first
// three show the start-up scene while Main loads, the fourth the title, written out as a PNG.
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/ChildRun.h"

namespace {

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Whether the picture shows more than the black start-up screen.
bool ShowsSomething(const std::string& png) {
    SDL_Surface* s = IMG_Load(png.c_str());
    if (!s) throw std::runtime_error(png + ": no picture (" + IMG_GetError() + ")");
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    bool lit = false;
    for (int y = 0; y < rgba->h && !lit; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w * 4 && !lit; x += 4)
            lit = row[x] > 16 || row[x + 1] > 16 || row[x + 2] > 16;
    }
    SDL_FreeSurface(rgba);
    return lit;
}

void BM_StartupToFirstTitleFrameAgainstTheFloor(benchmark::State& state) {
    std::string dir = std::string(RADISH_BENCH_DATA_DIR) + "/startup";
    std::string shot = std::string(RADISH_BENCH_DATA_DIR) + "/first-title-frame.png";
    std::string floorShot = std::string(RADISH_BENCH_DATA_DIR) + "/floor-frame.png";
    std::filesystem::create_directories(RADISH_BENCH_DATA_DIR);
    std::vector<double> game, floor;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);  // a first start: no saved settings
        state.ResumeTiming();
        floor.push_back(bench::RunChild({RADISH_FLOOR_EXE, floorShot}).milliseconds);
        game.push_back(bench::RunChild({RADISH_GAME_EXE, "--headless", "--frames", "4", "--screenshot", shot,
                                        "--log-level", "none", "--data-dir", dir})
                           .milliseconds);
    }
    if (!ShowsSomething(shot)) throw std::runtime_error(shot + ": the fourth frame does not show the title");
    state.counters["game_median_ms"] = Median(game);
    state.counters["floor_median_ms"] = Median(floor);
    state.counters["ratio"] = Median(game) / Median(floor);
}
BENCHMARK(BM_StartupToFirstTitleFrameAgainstTheFloor)->Unit(benchmark::kMillisecond)->Iterations(21);

}  // namespace

BENCHMARK_MAIN();
