/*
 * Loads the window's state from three separate entries, checking the size before use, and writes
 * it back only when it differs. Save compares against Load, so it sees stored values after the
 * same checks and defaults.
 */
#include "game/data/WindowSettings.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "game/data/MelvraStorageManager.h"

namespace {

constexpr auto kFile = MelvraStorageFilename::Settings_Data;
const std::string kWidthTag = "WindowWidth", kHeightTag = "WindowHeight", kFullscreenTag = "WindowFullscreen";

}  // namespace

WindowSettings WindowSettings::Load() {
    WindowSettings s;
    const int width = MelvraStorageManager::LoadOrDefault(kFile, kWidthTag, s.width);
    const int height = MelvraStorageManager::LoadOrDefault(kFile, kHeightTag, s.height);
    // Width and height are taken together or not at all: a stored 300 by 100 fails on the height,
    // so both stay at 450 by 800 instead of mixing.
    if (width >= kMinimumWidth && width <= kMaximum && height >= kMinimumHeight && height <= kMaximum) {
        s.width = width;
        s.height = height;
    }
    s.fullscreen = MelvraStorageManager::LoadOrDefault(kFile, kFullscreenTag, s.fullscreen);
    return s;
}

void WindowSettings::Save() const {
    try {
        // A window closed as it opened writes nothing: each entry is a whole atomic write.
        const WindowSettings stored = Load();
        // Missing entries load as defaults, so closing a window still at its defaults creates no
        // entries.
        if (stored.width == width && stored.height == height && stored.fullscreen == fullscreen) return;
        MelvraStorageManager::Save(kFile, kWidthTag, width);
        MelvraStorageManager::Save(kFile, kHeightTag, height);
        MelvraStorageManager::Save(kFile, kFullscreenTag, fullscreen);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("the window's size is not remembered: ") + e.what());
    }
}
