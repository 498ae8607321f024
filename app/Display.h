#pragma once
// The two ways the game runs: in a window (the desktop), or headless on the software renderer
// (tests, bots, benchmarks; no display needed). Both draw with the same render system.
#include <filesystem>

#include "app/Options.h"
#include "app/ScriptedInput.h"
#include "engine/core/World.h"

namespace app {

// Both return the process exit code.
int RunHeadless(const Options& o, engine::World& world, const ScriptedInput& script);
// The window remembers its size and fullscreen state in the settings (WindowSettings) and shows
// `icon` as its icon.
int RunWindow(const Options& o, engine::World& world, const ScriptedInput& script,
              const std::filesystem::path& icon);

}  // namespace app
