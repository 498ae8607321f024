// The player record as the game uses it, owning 50 avatars: a save (XML, encryption, the main
// file's atomic rewrite and the preferences' rewrite, each with its fsync), and a load at the
// first access (both copies decrypted and parsed), with the files read again or already in memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/host/Host.h"
#include "engine/host/PlayerPrefs.h"
#include "game/data/GameDataManager.h"
#include "game/data/MelvraStorageManager.h"

namespace {

// A data folder of its own holding a saved record with 50 owned avatars, 10 of them new, and
// the world (a new game) that reads it.
struct SavedRecordFolder {
    engine::World world;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("radish-bench-save-" + std::to_string(::getpid()));
    SavedRecordFolder() {
        std::filesystem::create_directories(dir);
        engine::Host::SetDataDirectory(dir);
        engine::PlayerPrefs::Reload();
        GameData& record = GameDataManager::GameData();
        record.stage = 240;
        record.coin = 123456;
        for (int id = 2; id <= 50; ++id) record.avatarIdList.push_back(id);
        for (int id = 41; id <= 50; ++id) record.newAvatarIdList.push_back(id);
        GameDataManager::SaveGameData();
    }
    ~SavedRecordFolder() { std::filesystem::remove_all(dir); }
    // A restart: nothing in memory, every file read again.
    static void Forget() {
        GameDataManager::Unload();
        MelvraStorageManager::Reset();
        engine::PlayerPrefs::Reload();
    }
};

void BM_SaveGameData(benchmark::State& state) {
    SavedRecordFolder folder;
    for (auto _ : state) {
        GameDataManager::GameData().coin += 1;
        GameDataManager::SaveGameData();
    }
}
BENCHMARK(BM_SaveGameData)->Unit(benchmark::kMicrosecond);

void BM_LoadGameDataFromFiles(benchmark::State& state) {
    SavedRecordFolder folder;
    for (auto _ : state) {
        SavedRecordFolder::Forget();
        benchmark::DoNotOptimize(GameDataManager::GameData().stage);
    }
}
BENCHMARK(BM_LoadGameDataFromFiles)->Unit(benchmark::kMicrosecond);

void BM_LoadGameDataFromMemory(benchmark::State& state) {
    SavedRecordFolder folder;
    for (auto _ : state) {
        GameDataManager::Unload();  // the files stay read: only decryption and parsing remain
        benchmark::DoNotOptimize(GameDataManager::GameData().stage);
    }
}
BENCHMARK(BM_LoadGameDataFromMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
