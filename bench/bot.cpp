// The whole game as a player starts it: the executable run headless in a child process, timed,
// with the child's peak resident memory (getrusage's maxrss) as a counter.
//   - a built-in player's run of 20 stage ends from stage 1 with a fixed seed, and its frames on
//     a long stage;
//   - what one frame of the game and the player costs on stages 1, 100 and 200, start-up left out.
// Start-up itself is bench_startup's, side by side with its floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/ChildRun.h"

namespace {

// Runs the game with `args`; returns the child's peak resident memory in KiB.
long RunGame(std::vector<std::string> args) {
    args.insert(args.begin(), RADISH_GAME_EXE);
    return bench::RunChild(std::move(args)).peakKiB;
}

std::string FreshDataDir(const std::string& name) {
    std::string dir = std::string(RADISH_BENCH_DATA_DIR) + "/" + name;
    std::filesystem::remove_all(dir);
    return dir;
}

void BM_AutoplayTwentyStageEnds(benchmark::State& state) {
    long peak = 0;
    for (auto _ : state)
        peak = RunGame({"--headless", "--autoplay", "--stage", "1", "--stages", "20", "--seed", "1",
                        "--frames", "300000", "--log-level", "none", "--data-dir", FreshDataDir("autoplay")});
    state.counters["maxrss_MiB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_AutoplayTwentyStageEnds)->Unit(benchmark::kSecond)->Iterations(1);

// The built-in player's frames on the long stages, where its look-ahead once grew with the whole
// stage: 3000 frames from the title of stage 100 and of stage 200 (items per second are frames).
void BM_AutoplayFramesOnALongStage(benchmark::State& state) {
    constexpr int kFrames = 3000;
    std::string stage = std::to_string(state.range(0));
    for (auto _ : state)
        RunGame({"--headless", "--autoplay", "--stage", stage, "--frames", std::to_string(kFrames), "--seed",
                 "1", "--log-level", "none", "--data-dir", FreshDataDir("autoplay-" + stage)});
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_AutoplayFramesOnALongStage)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// One headless frame of the game and the built-in player, nothing drawn: 1200 frames from the
// title less 200 frames, over the 1000 frames between (start-up and the title cancel out; the
// first stage's climb, the shortest, is still on at 1200 frames).
void BM_AutoplayFrameCost(benchmark::State& state) {
    std::string stage = std::to_string(state.range(0));
    auto run = [&](int frames) {
        auto start = std::chrono::steady_clock::now();
        RunGame({"--headless", "--autoplay", "--stage", stage, "--frames", std::to_string(frames), "--seed",
                 "1", "--log-level", "none", "--data-dir", FreshDataDir("autoplay-cost-" + stage)});
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<double> perFrame;
    for (auto _ : state) perFrame.push_back((run(1200) - run(200)) / 1000);
    std::sort(perFrame.begin(), perFrame.end());
    state.counters["ms_per_frame"] = perFrame[perFrame.size() / 2];
}
BENCHMARK(BM_AutoplayFrameCost)
    ->Arg(1)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
