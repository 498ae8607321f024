// radish-ascent: the game in a window, or headless for tests, bots and benchmarks.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

#include "app/Display.h"
#include "app/Options.h"
#include "app/ScriptedInput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Content.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/host/AtomicFile.h"
#include "engine/host/DesktopPublisherSdk.h"
#include "engine/host/Host.h"
#include "engine/host/PlayerPrefs.h"
#include "engine/render/PictureDecoder.h"
#include "game/bot/AutoPlayer.h"
#include "game/climb/RadishManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/MelvraStorageManager.h"
#include "game/data/SaveReport.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/debug/DebugPanelOptions.h"
#include "game/flow/GameInit.h"
#include "game/flow/InitializeAppSettings.h"
#include "game/ui/ApplicationExitConfirmDialogManager.h"

namespace {

constexpr const char* kStartScene = "InitScene";

void ConfigureEngine(const app::Options& o) {
    engine::LogLevel level = engine::LogLevel::Info;
    engine::Log::ParseLevel(o.logLevel, level);
    engine::Log::SetLevel(level);
    if (!o.dataDir.empty()) engine::Host::SetDataDirectory(o.dataDir);
    if (!o.lang.empty()) engine::Host::SetDeviceLanguageOverride(o.lang);
    engine::Random::InitState(
        o.seed ? *o.seed
               : static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Resources::SetRoots({RADISH_GENERATED_CONTENT_DIR, RADISH_CONTENT_DIR});
    if (auto settings = engine::Resources::Load<engine::TextAsset>("ProjectSettings"))
        engine::Layers::Configure(engine::Content::ParseJson(settings->text, "ProjectSettings.json"));
}

// The radishes the Main scene builds for stages `first` to `last`, one JSON object each: the
// shipped radish template woken in a headless world with the shipped sheets and a new save
// record in memory, which is never written. A stage whose build logs an error (a fallback for
// data the sheet tool would refuse) is an error here, named by its stage.
void DumpStages(int first, int last, const std::function<void(const nlohmann::json&)>& out) {
    constexpr const char* kRadishTemplate = "Stage/Radish";
    engine::World world;
    engine::GameObject::Create("SpreadsheetDataManager")->AddComponent<SpreadsheetDataManager>();
    GameDataManager::ResetData();
    auto prefab = engine::Resources::Load<engine::Prefab>(kRadishTemplate);
    if (!prefab) throw std::runtime_error(std::string("no template '") + kRadishTemplate + "'");
    std::string firstError;
    auto previousSink = engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error && firstError.empty()) firstError = line;
    });
    struct RestoreSink {
        engine::Log::Sink sink;
        ~RestoreSink() { engine::Log::SetSink(std::move(sink)); }
    } restore{std::move(previousSink)};
    for (int stage = first; stage <= last; ++stage) {
        GameDataManager::GameData().stage = stage;
        engine::GameObject* root = engine::Instantiate(prefab);
        auto* radish = root->GetComponent<RadishManager>();
        if (!radish)
            throw std::runtime_error(std::string("'") + kRadishTemplate + "' has no RadishManager at its root");
        if (!firstError.empty()) throw std::runtime_error("stage " + std::to_string(stage) + ": " + firstError);
        out(radish->Describe());
        engine::DestroyImmediate(root);
        if (stage == last) break;  // the last int has no next
    }
}
// In a window the player's alert (a save that cannot be written, a record that cannot be read)
// is the desktop's message box as well as the log line; headless it stays the log line.
void ShowAlertsInMessageBoxes() {
    MelvraStorageManager::SetAlertHandler([](const std::string& title, const std::string& message) {
        engine::Log::Error(title + ": " + message);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), message.c_str(), nullptr);
    });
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
    try {
        ConfigureEngine(options);
        // The game cannot start without its first scene (an empty or wrong content folder).
        engine::Resources::Require(typeid(engine::SceneAsset), std::string("Scenes/") + kStartScene);
        engine::RemoveLeftoverTemporaryFiles(engine::Host::DataDirectory());
        if (!options.headless) ShowAlertsInMessageBoxes();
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
        if (options.stage) StartAtStage(*options.stage);
        if (options.autoplay) AddAutoPlayer(options, world);
        GameInit::askAgreementAtStart = options.agreement;
        // Start-up, in order: the desktop stands in for the publisher's native SDK; each scene's
        // pictures are decoded ahead on helper threads once its load is asked for; the
        // persistent service object; the back key's answer when nothing else is open; then the
        // testers' options in the debug panel (when the build has them); then the
        // initial scene, whose GameInit shakes hands with the SDK, which starts the ad and
        // analytics layers (VxTools::enterGame) before Main loads.
        engine::DesktopPublisherSdk::RegisterWithBridge();
        engine::PictureDecoder::DecodeAheadOfSceneLoads();
        InitializeAppSettings::Initialize();
        ApplicationExitConfirmDialogManager::AnswerTheBackKey();
        DebugPanelOptions::OnStartup();
        world.LoadSceneAsync(kStartScene);
        if (!options.headless) engine::AudioSystem::UseDevice(true);  // the sound card; headless stays silent
        int code = options.headless ? app::RunHeadless(options, world, script)
                                    : app::RunWindow(options, world, script);
        try {
            engine::PlayerPrefs::Save();
        } catch (const std::exception& e) {
            // A full or read-only disk: the player has been told at the failed save already.
            engine::Log::Warning(std::string("Preferences not saved at quit: ") + e.what());
        }
        return code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "radish-ascent: %s\n", e.what());
        return 1;
    }
}
