#pragma once
// A headless world for the sound manager's tests: fresh settings storage, a content root of
// its own searched first, where each test writes the clips it needs (so that every length a
// test counts on is written next to it), and a SoundManager on a "Services" object.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/audio/SoundManager.h"
#include "game/data/MelvraStorageManager.h"
#include "tests/support/TestWorld.h"

namespace sound_test {

// A mono 16-bit PCM WAV file at the mixer's rate, `seconds` long, of one quiet level.
inline void WriteWav(const std::filesystem::path& file, float seconds) {
    const uint32_t rate = 44100;
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t bytes = frames * 2;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(int16_t{4000}));
}

struct SoundWorld : engine::test::TestWorld {
    std::filesystem::path root;
    std::vector<std::filesystem::path> previousRoots;
    SoundManager* sound = nullptr;

    // 20 frames a second: a fade of 1 s is 20 frames.
    explicit SoundWorld(float frameDelta = 0.05f, bool withManager = true) : TestWorld(frameDelta) {
        root = dataDir / "content";
        // Clips are written here: never into a relative (source tree) folder.
        if (!root.is_absolute()) throw std::logic_error("sound test root is not absolute: " + root.string());
        previousRoots = engine::Resources::Roots();
        std::vector<std::filesystem::path> roots{root};
        roots.insert(roots.end(), previousRoots.begin(), previousRoots.end());
        engine::Resources::SetRoots(roots);
        engine::Resources::ClearCache();
        Clip("Sounds/SE/tone", 0.2f);
        Clip("Sounds/SE/other", 0.2f);
        Clip("Sounds/SE/long", 2.0f);
        Clip("Sounds/Voice/hello", 0.2f);
        Clip("Sounds/BGM/theme", 1.0f);
        Clip("Sounds/BGM/theme_night", 1.0f);
        if (withManager) sound = MakeManager();
    }
    ~SoundWorld() {
        engine::Resources::SetRoots(previousRoots);
        engine::Resources::ClearCache();
    }

    void Clip(const std::string& path, float seconds) { WriteWav(root / (path + ".wav"), seconds); }

    SoundManager* MakeManager() {
        return engine::GameObject::Create("Services")->AddComponent<SoundManager>();
    }

    // Players on the manager's object that still exist (destroyed ones go at the end of a frame).
    size_t Players() const { return sound->gameObject()->GetComponents<engine::AudioSource>().size(); }
    const PlayingAudio& SE(size_t i) const {
        return *std::next(sound->SESourceList().begin(), static_cast<long>(i));
    }
};

}  // namespace sound_test
