// A full frame of the shipped game drawn headless at 750x1334: the Main scene with the built-in
// player climbing stage 3 (sky, parallax hills and clouds, the radish and its roots, the climber,
// the HUD with area map, progress bar and wallet), drawn again and again from one moment.
//   - with our own rasteriser, the headless device every run and test draws with;
//   - with SDL's software renderer on the same scene, for comparison.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/core/Content.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/host/DesktopPublisherSdk.h"
#include "engine/host/Host.h"
#include "engine/render/CanvasRenderDevice.h"
#include "engine/render/DesktopDevice.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/Sprite.h"
#include "game/bot/AutoPlayer.h"
#include "game/data/GameDataManager.h"
#include "game/flow/InitializeAppSettings.h"
#include "game/stage/GameManager.h"
#include "game/ui/ApplicationExitConfirmDialogManager.h"

namespace {

constexpr int kWidth = 750, kHeight = 1334;
constexpr int kStage = 3;
constexpr int kFramesIntoTheClimb = 900;  // 15 s: past the title, well up the radish

struct ClimbingGame {
    engine::World world;
    std::shared_ptr<engine::RenderDevice> device;

    explicit ClimbingGame(std::shared_ptr<engine::RenderDevice> d) : device(std::move(d)) {
        auto dir =
            std::filesystem::temp_directory_path() / ("radish-bench-frame-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        engine::Host::SetDataDirectory(dir);
        engine::Resources::SetRoots({RADISH_GENERATED_CONTENT_DIR, RADISH_CONTENT_DIR});
        if (auto settings = engine::Resources::Load<engine::TextAsset>("ProjectSettings"))
            engine::Layers::Configure(engine::Content::ParseJson(settings->text, "ProjectSettings.json"));
        engine::Random::InitState(1);
        engine::Letterbox::SetMaxAspect(9, 16);
        engine::Screen::SetOutputSize(device->width(), device->height());
        engine::Sprite::SetRasterScale(1.0f);
        world.MakeCurrent();
        GameDataManager::GameData().stage = kStage;
        GameDataManager::SaveGameData();
        world.System<AutoPlayer>().Configure({});
        engine::DesktopPublisherSdk::RegisterWithBridge();
        engine::DesktopDevice::RegisterWithBridge();
        engine::PictureDecoder::DecodeAheadOfSceneLoads();
        InitializeAppSettings::Initialize();
        ApplicationExitConfirmDialogManager::AnswerTheBackKey();
        world.LoadSceneAsync("InitScene");
        auto& render = world.System<engine::RenderSystem>();
        render.SetDevice(device);
        render.enabled = false;
        for (int i = 0; i < kFramesIntoTheClimb; ++i) world.RunFrame(1.0f / 60.0f);
        auto* game = world.FindObjectOfType<GameManager>();
        if (!game || game->CurrentState() != GameState::Climb)
            throw std::runtime_error("the stage is not being climbed");
    }
    ~ClimbingGame() { world.System<engine::RenderSystem>().SetDevice(nullptr); }
};

void DrawClimbingFrames(benchmark::State& state, std::shared_ptr<engine::RenderDevice> device) {
    ClimbingGame game(std::move(device));
    auto& render = game.world.System<engine::RenderSystem>();
    auto* sdl = dynamic_cast<engine::SdlRenderDevice*>(game.device.get());
    for (auto _ : state) {
        render.DrawFrame();
        if (sdl)
            SDL_RenderFlush(sdl->renderer());  // SDL queues its draws: count the drawing, not the queueing
    }
}

void BM_ClimbingFrameOwnRasteriser(benchmark::State& state) {
    DrawClimbingFrames(state, engine::CanvasRenderDevice::Create(kWidth, kHeight));
}
BENCHMARK(BM_ClimbingFrameOwnRasteriser)->Unit(benchmark::kMillisecond);

void BM_ClimbingFrameSdlSoftwareRenderer(benchmark::State& state) {
    DrawClimbingFrames(state, engine::SdlRenderDevice::CreateSoftware(kWidth, kHeight));
}
BENCHMARK(BM_ClimbingFrameSdlSoftwareRenderer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
