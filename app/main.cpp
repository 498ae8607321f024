// radish-ascent: the game in a window, or headless for tests, bots and benchmarks.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/ContentPaths.h"
#include "app/ContentWatch.h"
#include "app/Display.h"
#include "app/Options.h"
#include "app/RunRecording.h"
#include "app/ScriptedInput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Content.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/host/AtomicFile.h"
#include "engine/host/Crypto.h"
#include "engine/host/DesktopPublisherSdk.h"
#include "engine/host/Host.h"
#include "engine/host/PlayerPrefs.h"
#include "engine/host/SdlLog.h"
#include "engine/render/DesktopDevice.h"
#include "engine/render/Font.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Sprite.h"
#include "game/bot/AutoPlayer.h"
#include "game/climb/RadishManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/SaveReport.h"
#include "game/debug/DebugPanelOptions.h"
#include "game/flow/GameInit.h"
#include "game/flow/GameScenes.h"
#include "game/flow/InitializeAppSettings.h"
#include "game/studio/StagePicture.h"
#include "game/studio/StageWorkbench.h"
#include "game/ui/ApplicationExitConfirmDialogManager.h"
#include "util/RandomExtensions.h"

namespace {

constexpr const char* kStartScene = "InitScene";

// Returns where the content is (the window icon among it).
app::ContentPaths ConfigureEngine(const app::Options& o) {
    // A window player sees warnings and errors only; headless runs (tests, bots) tell more.
    engine::LogLevel level = o.headless ? engine::LogLevel::Info : engine::LogLevel::Warning;
    if (!o.logLevel.empty()) engine::Log::ParseLevel(o.logLevel, level);
    engine::Log::SetLevel(level);
    engine::SdlLog::RouteToGameLog();
    if (!o.dataDir.empty()) engine::Host::SetDataDirectory(o.dataDir);
    if (!o.lang.empty()) engine::Host::SetDeviceLanguageOverride(o.lang);
    engine::Random::InitState(
        o.seed ? *o.seed
               : static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // The draws made with a fresh generator (the gacha's, the lists' random picks) repeat too.
    if (o.seed) TimeSeededRandom::FixSeeds(*o.seed);
    app::ContentPaths content = app::FindContent(app::ExecutableDirectory());
    engine::Resources::SetRoots(content.roots);
    engine::Layers::ConfigureFromProjectSettings();
    return content;
}

// The radishes the Main scene builds for stages `first` to `last`, one JSON object each
// (StageWorkbench: a stage that builds only through a fallback is an error naming it).
void DumpStages(int first, int last, const std::function<void(const nlohmann::json&)>& out) {
    engine::World world;
    StageWorkbench bench;
    for (int stage = first; stage <= last; ++stage) {
        out(bench.Build(stage).Describe());
        if (stage == last) break;  // the last int has no next
    }
}

// Draws the radish of a stage into a PNG file and says what it drew.
void RenderStage(const app::Options& o) {
    engine::World world;
    StagePicture picture = DrawStagePicture(world, *o.renderStage, {o.from, o.to});
    engine::WritePng(o.renderFile, picture.pixels.bytes.data(), picture.pixels.width, picture.pixels.height,
                     picture.pixels.pitch());
    std::printf("stage %d, heights %.1f to %.1f: %dx%d pixels in %s\n", *o.renderStage, picture.from,
                picture.to, picture.pixels.width, picture.pixels.height, o.renderFile.c_str());
}

// Options that go only with others: one line naming them, or empty.
std::string MisplacedOption(const app::Options& o) {
    if ((o.from || o.to) && !o.renderStage) return "--from and --to go with --render-stage";
    if (!o.replay.empty() && !o.inputFile.empty())
        return "--replay plays the input it recorded and takes no --input";
    if (o.watch && (o.headless || !o.replay.empty()))
        return "--watch reloads the scene of a window, not a headless run";
    return {};
}

// Starts the run at `stage`: the save record of the data directory (a fresh one when there is
// none) gets the stage number before the game reads it.
void StartAtStage(int stage) {
    GameDataManager::GameData().stage = stage;
    GameDataManager::SaveGameData();
}

void AddAutoPlayer(const app::Options& o, engine::World& world) {
    AutoPlayer::Settings settings;
    settings.cling = !o.autoplayNoCling;
    settings.stages = o.stages;
    if (o.headless) {
        settings.report = [](const std::string& line) {
            std::fputs((line + "\n").c_str(), stdout);
            std::fflush(stdout);
        };
    } else {
        settings.report = [](const std::string& line) { engine::Log::Info(line); };
    }
    world.System<AutoPlayer>().Configure(std::move(settings));
}

}  // namespace

int main(int argc, char** argv) {
    // The game's big allocations are pictures of a few megabytes, made and dropped as scenes and
    // screens change. Kept in the heap when freed, the next one reuses their pages instead of
    // having the kernel map and zero new ones (which start-up and quitting spent milliseconds on).
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "radish-ascent: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    if (std::string misplaced = MisplacedOption(options); !misplaced.empty()) {
        std::fprintf(stderr, "radish-ascent: %s\n", misplaced.c_str());
        return 2;
    }
    if (options.version) {
        std::printf("radish-ascent %s\n", engine::Host::AppVersion().c_str());
        return 0;
    }
    if (options.showSave) {
        // Before the engine is configured: reading the save must not create or write anything.
        try {
            auto dir = options.dataDir.empty() ? engine::Host::DefaultDataDirectory()
                                               : std::filesystem::path(options.dataDir);
            std::fputs(SaveReport::Report(dir).c_str(), stdout);
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "radish-ascent: --show-save: %s\n", e.what());
            return 1;
        }
    }
    if (options.dumpStage) {
        const auto [first, last] = *options.dumpStage;
        try {
            ConfigureEngine(options);
            // One stage pretty-printed; a range one object per line.
            DumpStages(first, last, [single = first == last](const nlohmann::json& stage) {
                std::fputs((stage.dump(single ? 2 : -1) + "\n").c_str(), stdout);
            });
            return 0;
        } catch (const std::exception& e) {
            std::fflush(stdout);
            std::fprintf(stderr, "radish-ascent: --dump-stage: %s\n", e.what());
            return 1;
        }
    }
    if (options.renderStage) {
        // The gimmicks that pick at random as they are built (a random root) pick the same way
        // each time a stage is drawn, so that two pictures of it compare.
        if (!options.seed) options.seed = static_cast<unsigned>(*options.renderStage);
        try {
            ConfigureEngine(options);
            RenderStage(options);
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "radish-ascent: --render-stage: %s\n", e.what());
            return 1;
        }
    }
    std::optional<app::RunRecording> replay;
    if (!options.replay.empty()) {
        try {
            replay = app::RunRecording::FromText(engine::Resources::ReadFile(options.replay), options.replay);
            // The authored content this game plays, the last of its roots.
            const auto played = app::FindContent(app::ExecutableDirectory()).roots.back();
            app::UseReplay(*replay, app::ContentFingerprint(played), options);
            options.dataDir = app::PrepareReplayDirectory(*replay, options.dataDir).string();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "radish-ascent: --replay %s: %s\n", options.replay.c_str(), e.what());
            return 2;
        }
    }
    app::ScriptedInput script;
    if (!options.inputFile.empty()) {
        try {
            script = app::ScriptedInput::FromFile(options.inputFile);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "radish-ascent: --input %s\n", e.what());
            return 2;
        }
    }
    // A window always records, for F9, and so does a script that saves replays; a recorded run
    // needs its seed known.
    const bool recording = !options.record.empty() || (!options.headless && !replay) || script.SavesReplay();
    if (recording && !options.seed)
        options.seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
        // OpenSSL takes milliseconds to start, which the first sheet read would wait for: it
        // starts on a helper thread from here.
        engine::Crypto::PrepareAhead();
        const app::ContentPaths content = ConfigureEngine(options);
        // The game cannot start without its first scene (an empty or wrong content folder).
        engine::Resources::Require(typeid(engine::SceneAsset), std::string("Scenes/") + kStartScene);
        engine::RemoveLeftoverTemporaryFiles(engine::Host::DataDirectory());
        if (replay) script = app::ScriptedInput::FromJson(replay->events, options.replay);
        engine::World world;
        // The slow parts of start-up that can run beside the rest, on helper threads: when frames
        // are drawn, each scene's pictures are decoded once its load is asked for, and the
        // title's from now on; fontconfig reads its font list and finds the content's fonts.
        if (app::DrawsFrames(options)) {
            engine::PictureDecoder::DecodeAheadOfSceneLoads();
            app::UseStartingScreen(options);
            // The start scene shows black while the title loads.
            engine::PictureDecoder::DecodeForScene(SceneName(GameScenes::Main),
                                                   engine::Sprite::RasterScale());
        }
        engine::ReadFontConfigurationAhead();
        if (options.stage) StartAtStage(*options.stage);
        std::optional<app::RunRecorder> recorder;
        if (recording) {
            auto [width, height] = app::ScreenSize(options);
            app::RunRecording start = app::StartRecording(
                options, width, height, engine::Host::DataDirectory(), content.roots.back());
            app::RunWallClockFrom(start.startUtcSeconds);
            recorder.emplace(std::move(start), !options.record.empty());
            recorder->Watch(world);
        } else if (replay) {
            engine::Log::Info("replay in " + options.dataDir);
            app::RunWallClockFrom(replay->startUtcSeconds);
        }
        if (options.autoplay) AddAutoPlayer(options, world);
        std::optional<app::CheckpointResume> resume;
        if (replay && replay->checkpoint) resume.emplace(world, *replay->checkpoint);
        GameInit::askAgreementAtStart = options.agreement;
        // Then, in order: the desktop stands in for the publisher's native SDK and for the game's
        // activity and share library; the persistent service object; the back key's answer when
        // nothing else is open; then the testers' options in the debug panel (when the build has
        // them); then the initial scene, whose GameInit shakes hands with the SDK, which starts
        // the ad and analytics layers (VxTools::enterGame) before Main loads.
        engine::DesktopPublisherSdk::RegisterWithBridge();
        engine::DesktopDevice::RegisterWithBridge();
        InitializeAppSettings::Initialize();
        ApplicationExitConfirmDialogManager::AnswerTheBackKey();
        DebugPanelOptions::OnStartup();
        world.LoadSceneAsync(kStartScene);
        if (!options.headless) engine::AudioSystem::UseDevice(true);  // the sound card; headless stays silent
        if (options.watch) app::WatchContent(world, content);
        app::RunTape tape{recorder ? &*recorder : nullptr, replay ? &*replay : nullptr,
                          resume ? &*resume : nullptr};
        int code = options.headless ? app::RunHeadless(options, world, script, tape)
                                    : app::RunWindow(options, world, script, content.icon, tape);
        try {
            engine::PlayerPrefs::Save();
        } catch (const std::exception& e) {
            // A full or read-only disk: the player has been told at the failed save already.
            engine::Log::Warning(std::string("Preferences not saved at quit: ") + e.what());
        }
        if (!options.record.empty()) app::RunRecorder::Save(recorder->Recording(world), options.record);
        return code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "radish-ascent: %s\n", e.what());
        return 1;
    }
}
