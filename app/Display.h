#pragma once
// The two ways the game runs: in a window (the desktop), or headless on the software renderer
// (tests, bots, benchmarks; no display needed). Both draw with the same render system.
#include <filesystem>
#include <utility>

#include "app/Options.h"
#include "app/RunRecording.h"
#include "app/ScriptedInput.h"
#include "engine/core/World.h"

namespace app {

// The screen size a run starts with: --size, else headless 750x1334 and a window the size it was
// left at.
std::pair<int, int> ScreenSize(const Options& o);

// The art's scale for the screen the run starts with, set before the first scene names its
// pictures, so that they are decoded ahead at the scale they are drawn at.
void UseStartingScreen(const Options& o);

// Whether the run draws its frames: a window always; headless only for a screenshot or the debug
// panel, so that a plain headless run (tests, bots) spends nothing on pictures.
bool DrawsFrames(const Options& o);

// What a run records and replays: the recorder notes each frame's outside input, step and
// screen size, the replay gives each frame's step and screen size. A replay from a checkpoint
// has its resume, and plays its input, steps and sizes once that is reached. Any may be null.
struct RunTape {
    RunRecorder* recorder = nullptr;
    const RunRecording* replay = nullptr;
    const CheckpointResume* resume = nullptr;
};

// Both return the process exit code. In a window F9 writes the last minute as a replay into the
// data directory when there is a recorder (headless, a script's "save-replay" does).
int RunHeadless(const Options& o, engine::World& world, const ScriptedInput& script, RunTape tape = {});
// The window remembers its size and fullscreen state in the settings (WindowSettings) and shows
// `icon` as its icon.
int RunWindow(const Options& o, engine::World& world, const ScriptedInput& script,
              const std::filesystem::path& icon, RunTape tape = {});

}  // namespace app
