#include "app/Display.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/render/CanvasRenderDevice.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/Font.h"
#include "engine/render/GameWindow.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/TestAdOverlay.h"
#include "game/data/WindowSettings.h"

namespace app {
namespace {

constexpr int kHeadlessWidth = 750, kHeadlessHeight = 1334;
// The UI's reference screen: art is rasterised for the screen relative to it.
constexpr float kReferenceWidth = 750.0f, kReferenceHeight = 1334.0f;

bool FramesDone(const Options& o, const engine::World& world) {
    return o.frames && world.time().frameCount >= *o.frames;
}

bool LastFrameNext(const Options& o, const engine::World& world) {
    return o.frames && world.time().frameCount + 1 == *o.frames;
}

float ScaleFor(int width, int height) {
    return engine::Sprite::ScaleForScreen({float(width), float(height)}, {kReferenceWidth, kReferenceHeight});
}

void UseScreen(int width, int height) { engine::Sprite::SetRasterScale(ScaleFor(width, height)); }

// The art in use drawn again for a screen of this size, when its scale differs.
void RasteriseFor(int width, int height) {
    const float scale = ScaleFor(width, height);
    if (std::fabs(scale - engine::Sprite::RasterScale()) > 1e-4f) engine::Sprite::RasteriseAgain(scale);
}

// The game is portrait: a wider window or --width/--height shows it in a centred 9:16 column.
// The desktop's test advertisements draw over it and take the touches while they show.
void UsePortraitScreen(engine::World& world) {
    engine::Letterbox::SetMaxAspect(9, 16);
    world.System<engine::TestAdOverlay>();
}

// The render target of a headless run: the debug panel needs an SDL renderer; plain frames take
// our faster rasteriser.
std::shared_ptr<engine::RenderDevice> HeadlessDevice(const Options& o, int width, int height) {
    if (o.debug) return engine::SdlRenderDevice::CreateSoftware(width, height);
    return engine::CanvasRenderDevice::Create(width, height);
}

void SaveLastMinute(const engine::World& world, const RunRecorder& recorder) {
    try {
        engine::Log::Info("replay: " + recorder.SaveLastMinute(world).string());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("replay: ") + e.what());
    }
}

}  // namespace

std::pair<int, int> ScreenSize(const Options& o) {
    if (o.width) return {o.width, o.height};
    if (o.headless) return {kHeadlessWidth, kHeadlessHeight};
    WindowSettings remembered = WindowSettings::Load();  // the size the window opens at
    return {remembered.width, remembered.height};
}

void UseStartingScreen(const Options& o) {
    auto [w, h] = ScreenSize(o);
    UseScreen(w, h);
}

bool DrawsFrames(const Options& o) { return !o.headless || !o.screenshot.empty() || o.debug; }

int RunHeadless(const Options& o, engine::World& world, const ScriptedInput& script, RunTape tape) {
    auto [w, h] = ScreenSize(o);
    UsePortraitScreen(world);
    engine::Screen::SetOutputSize(w, h);
    UseScreen(w, h);
    auto& render = world.System<engine::RenderSystem>();
    std::shared_ptr<engine::RenderDevice> device;
    const bool draw = DrawsFrames(o);
    if (draw) {
        device = HeadlessDevice(o, w, h);
        render.SetDevice(device);
        if (o.debug) {
            engine::DebugOverlay::Attach(render);
            engine::DebugOverlay::SetVisible(true);
        }
    }
    render.enabled = draw;
    size_t screen = 0;  // the replay's next screen change
    while (!world.quitRequested() && !FramesDone(o, world)) {
        size_t external = world.QueuedInput().size();  // the built-in player's touches come first
        long long next = world.time().frameCount + 1;
        const bool live = !tape.resume || tape.resume->reached();
        if (live) script.Feed(world, next);
        // The window's size as it changed in the recorded run: the render target takes it.
        for (; live && tape.replay && screen < tape.replay->screens.size() &&
               tape.replay->screens[screen].frame <= next;
             ++screen) {
            const ScreenChange& change = tape.replay->screens[screen];
            if (change.redraw) {
                RasteriseFor(change.width, change.height);
                continue;
            }
            engine::Screen::SetOutputSize(change.width, change.height);
            if (!device) continue;
            if (o.debug) engine::DebugOverlay::Shutdown();  // it starts again on the new renderer
            device = HeadlessDevice(o, change.width, change.height);
            render.SetDevice(device);
        }
        float dt = tape.replay && live ? tape.replay->StepOf(next) : o.dt;
        if (tape.recorder) tape.recorder->NoteFrame(world, external, dt);
        world.RunFrame(dt);
        if (tape.recorder && script.SavesReplayAfter(world.time().frameCount))
            SaveLastMinute(world, *tape.recorder);
    }
    int code = 0;
    if (!o.screenshot.empty()) {
        try {
            device->SavePng(o.screenshot);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "radish-ascent: --screenshot %s\n", e.what());
            code = 1;
        }
    }
    engine::DebugOverlay::Shutdown();
    render.SetDevice(nullptr);
    engine::CloseAllFonts();
    return code;
}

int RunWindow(const Options& o, engine::World& world, const ScriptedInput& script,
              const std::filesystem::path& icon, RunTape tape) {
    // The size and fullscreen state of the last run, unless --size asks for a size this once.
    WindowSettings remembered = WindowSettings::Load();
    engine::WindowOptions wo;
    wo.width = o.width ? o.width : remembered.width;
    wo.height = o.height ? o.height : remembered.height;
    wo.fullscreen = !o.width && remembered.fullscreen;
    wo.minWidth = WindowSettings::kMinimumWidth;
    wo.minHeight = WindowSettings::kMinimumHeight;
    std::unique_ptr<engine::GameWindow> window;
    UsePortraitScreen(world);
    try {
        window = std::make_unique<engine::GameWindow>(wo);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "radish-ascent: %s; try --headless\n", e.what());
        return 1;
    }
    window->SetIcon(icon);
    engine::GameWindow::AddGamepadMappings(engine::Host::DataDirectory() / "gamecontrollerdb.txt");
    UseScreen(window->device()->width(), window->device()->height());
    if (tape.recorder)
        tape.recorder->NoteScreen(1, window->device()->width(), window->device()->height(), false);
    // A new size draws the art again for it, so nothing is stretched from the old pixels: once
    // the size has held for a moment, as redrawing every picture takes a few hundred
    // milliseconds and a dragged window edge changes the size at every frame.
    constexpr auto kSettle = std::chrono::milliseconds(250);
    struct PendingSize {
        int width = 0, height = 0;
        std::chrono::steady_clock::time_point since;
        bool waiting = false;
    } pending;
    window->onResize = [&pending, &world, recorder = tape.recorder](int width, int height) {
        pending = {width, height, std::chrono::steady_clock::now(), true};
        if (recorder) recorder->NoteScreen(world.time().frameCount + 1, width, height, false);
    };
    auto& render = world.System<engine::RenderSystem>();
    engine::DebugOverlay::Attach(render);
    engine::DebugOverlay::SetVisible(o.debug);
    window->onToggleDebug = [] { engine::DebugOverlay::Toggle(); };
    window->rawEvents = [](const SDL_Event& e) { return engine::DebugOverlay::HandleEvent(e); };
    if (tape.recorder)
        window->onSaveReplay = [&world, recorder = tape.recorder] { SaveLastMinute(world, *recorder); };
    auto last = std::chrono::steady_clock::now();
    while (!world.quitRequested() && !FramesDone(o, world)) {
        size_t external = world.QueuedInput().size();
        if (!window->PumpEvents(world)) {
            if (!o.screenshot.empty()) render.RequestScreenshot(o.screenshot);
            world.RequestQuit();
        }
        if (!o.screenshot.empty() && LastFrameNext(o, world)) render.RequestScreenshot(o.screenshot);
        script.Feed(world, world.time().frameCount + 1);
        auto now = std::chrono::steady_clock::now();
        if (pending.waiting && now - pending.since >= kSettle) {
            RasteriseFor(pending.width, pending.height);
            if (tape.recorder)
                tape.recorder->NoteScreen(world.time().frameCount + 1, pending.width, pending.height, true);
            pending.waiting = false;
            now = std::chrono::steady_clock::now();  // the redraw's time is no game time
        }
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (tape.recorder) tape.recorder->NoteFrame(world, external, dt);
        world.RunFrame(dt);
    }
    if (!o.width) {
        WindowSettings now;
        window->WindowedSize(now.width, now.height);
        now.fullscreen = window->fullscreen();
        now.Save();
    }
    engine::DebugOverlay::Shutdown();
    render.SetDevice(nullptr);
    window.reset();
    engine::CloseAllFonts();
    return 0;
}

}  // namespace app
