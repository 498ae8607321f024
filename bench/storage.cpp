// The settings file as the game uses it: reads served from memory after the first, and a
// whole-file atomic rewrite (with its fsync) on each write, for a file of a dozen entries.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/host/Host.h"
#include "game/data/MelvraStorageManager.h"

namespace {

using File = MelvraStorageFilename;

// A data folder of its own holding a settings file of twelve entries, and the world (a new
// game) that reads it.
struct SettingsFolder {
    engine::World world;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("radish-bench-storage-" + std::to_string(::getpid()));
    SettingsFolder() {
        std::filesystem::create_directories(dir);
        engine::Host::SetDataDirectory(dir);
        for (int i = 0; i < 12; ++i)
            MelvraStorageManager::Save(File::Settings_Data, "Setting" + std::to_string(i), i * 0.5f);
    }
    ~SettingsFolder() { std::filesystem::remove_all(dir); }
};

void BM_LoadSettingFromMemory(benchmark::State& state) {
    SettingsFolder folder;
    for (auto _ : state)
        benchmark::DoNotOptimize(MelvraStorageManager::LoadOrDefault(File::Settings_Data, "Setting11", 1.0f));
}
BENCHMARK(BM_LoadSettingFromMemory);

void BM_FirstReadOfTheFile(benchmark::State& state) {
    SettingsFolder folder;
    for (auto _ : state) {
        MelvraStorageManager::Reset();
        benchmark::DoNotOptimize(MelvraStorageManager::Exists(File::Settings_Data, "Setting0"));
    }
}
BENCHMARK(BM_FirstReadOfTheFile);

void BM_SaveSetting(benchmark::State& state) {
    SettingsFolder folder;
    float volume = 0;
    for (auto _ : state) MelvraStorageManager::Save(File::Settings_Data, "Setting5", volume += 0.01f);
}
BENCHMARK(BM_SaveSetting);

}  // namespace
BENCHMARK_MAIN();
