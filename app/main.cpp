// radish-ascent: the game in a window, or headless for tests, bots and benchmarks.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <exception>

#include "app/Options.h"
#include "app/ScriptedInput.h"
#include "engine/core/Content.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/host/Host.h"
#include "engine/host/PlayerPrefs.h"
#include "game/flow/InitializeAppSettings.h"

namespace {

constexpr const char* kStartScene = "InitScene";

void ConfigureEngine(const app::Options& o) {
    engine::LogLevel level = engine::LogLevel::Info;
    engine::Log::ParseLevel(o.logLevel, level);
    engine::Log::SetLevel(level);
    if (!o.dataDir.empty()) engine::Host::SetDataDirectory(o.dataDir);
    if (!o.lang.empty()) engine::Host::SetDeviceLanguageOverride(o.lang);
    engine::Random::InitState(o.seed ? *o.seed : static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Resources::SetRoots({RADISH_GENERATED_CONTENT_DIR, RADISH_CONTENT_DIR});
    if (auto settings = engine::Resources::Load<engine::TextAsset>("ProjectSettings"))
        engine::Layers::Configure(engine::Content::ParseJson(settings->text, "ProjectSettings.json"));
}

bool FramesDone(const app::Options& o, const engine::World& world) {
    return o.frames && world.time().frameCount >= *o.frames;
}

void RunHeadless(const app::Options& o, engine::World& world, const app::ScriptedInput& script) {
    while (!world.quitRequested() && !FramesDone(o, world)) {
        script.Feed(world, world.time().frameCount + 1);
        world.RunFrame(o.dt);
    }
}

engine::Vector2 ToScreen(int x, int y, SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(x), static_cast<float>(h - y)};
}

int RunWindow(const app::Options& o, engine::World& world, const app::ScriptedInput& script) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "radish-ascent: no window can be opened here (%s); try --headless\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Radish Ascent", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "radish-ascent: no window can be opened here (%s); try --headless\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    auto last = std::chrono::steady_clock::now();
    while (!world.quitRequested() && !FramesDone(o, world)) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            using K = engine::InputEvent::Kind;
            switch (ev.type) {
                case SDL_QUIT: world.RequestQuit(); break;
                case SDL_MOUSEBUTTONDOWN:
                    if (ev.button.button == SDL_BUTTON_LEFT) world.QueueInput({K::Press, ToScreen(ev.button.x, ev.button.y, window)});
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.button == SDL_BUTTON_LEFT) world.QueueInput({K::Release, ToScreen(ev.button.x, ev.button.y, window)});
                    break;
                case SDL_MOUSEMOTION: world.QueueInput({K::Move, ToScreen(ev.motion.x, ev.motion.y, window)}); break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    if (ev.key.repeat) break;
                    engine::InputEvent e{K::Key};
                    e.value = ev.type == SDL_KEYDOWN;
                    if (ev.key.keysym.sym == SDLK_ESCAPE) e.key = engine::KeyCode::Escape;
                    else if (ev.key.keysym.sym == SDLK_SPACE) e.key = engine::KeyCode::Space;
                    else break;
                    world.QueueInput(e);
                    break;
                }
                case SDL_WINDOWEVENT: {
                    engine::InputEvent e{K::Pause};
                    if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) e.value = true;
                    else if (ev.window.event == SDL_WINDOWEVENT_RESTORED) e.value = false;
                    else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        e.kind = K::Focus;
                        e.value = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    } else break;
                    world.QueueInput(e);
                    break;
                }
                default: break;
            }
        }
        script.Feed(world, world.time().frameCount + 1);
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        world.RunFrame(dt);
        SDL_SetRenderDrawColor(renderer, 0x8F, 0xD3, 0xFF, 0xFF);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "radish-ascent: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    try {
        ConfigureEngine(options);
        app::ScriptedInput script;
        if (!options.inputFile.empty()) {
            try {
                script = app::ScriptedInput::FromFile(options.inputFile);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "radish-ascent: --input %s\n", e.what());
                return 2;
            }
        }
        engine::World world;
        InitializeAppSettings::Initialize();
        world.LoadSceneAsync(kStartScene);
        int code = options.headless ? (RunHeadless(options, world, script), 0) : RunWindow(options, world, script);
        engine::PlayerPrefs::Save();
        return code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "radish-ascent: %s\n", e.what());
        return 1;
    }
}
