// The whole game as a player starts it: the executable run headless in a child process, timed,
// with the child's peak resident memory (getrusage's maxrss) as a counter.
//   - a built-in player's run of 20 stage ends from stage 1 with a fixed seed, and its frames on
//     a long stage;
//   - start-up to the first drawn title frame (written out as a picture, so it is really drawn):
//     the first three frames show the start-up scene while Main loads, the fourth the title.
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs the game with `args`; returns the child's peak resident memory in KiB.
long RunGame(std::vector<std::string> args) {
    args.insert(args.begin(), RADISH_GAME_EXE);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        freopen("/dev/null", "w", stdout);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(RADISH_GAME_EXE) + " did not exit cleanly");
    return usage.ru_maxrss;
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
        RunGame({"--headless", "--autoplay", "--stage", stage, "--frames", std::to_string(kFrames), "--seed", "1",
                 "--log-level", "none", "--data-dir", FreshDataDir("autoplay-" + stage)});
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_AutoplayFramesOnALongStage)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Whether the picture shows more than the black start-up screen.
bool ShowsSomething(const std::string& png) {
    SDL_Surface* s = IMG_Load(png.c_str());
    if (!s) throw std::runtime_error(png + ": no picture (" + IMG_GetError() + ")");
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    bool lit = false;
    for (int y = 0; y < rgba->h && !lit; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w * 4 && !lit; x += 4) lit = row[x] > 16 || row[x + 1] > 16 || row[x + 2] > 16;
    }
    SDL_FreeSurface(rgba);
    return lit;
}

void BM_StartupToFirstTitleFrame(benchmark::State& state) {
    long peak = 0;
    std::string shot = std::string(RADISH_BENCH_DATA_DIR) + "/first-title-frame.png";
    for (auto _ : state)
        peak = RunGame({"--headless", "--frames", "4", "--screenshot", shot, "--log-level", "none",
                        "--data-dir", FreshDataDir("startup")});
    if (!ShowsSomething(shot)) throw std::runtime_error(shot + ": the fourth frame does not show the title");
    state.counters["maxrss_MiB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_StartupToFirstTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
