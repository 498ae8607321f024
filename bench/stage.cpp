// One climbing frame of a loaded stage, without drawing: the stage controller's step, the
// radish's scroll and edge queries, physics with the climber's contacts, and every kind of
// gimmick and root running on the body she climbs. The stage is the small test Main with one
// block holding one of each gimmick; she is made unable to fail so every frame is a climbing one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Content.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/host/Host.h"
#include "engine/render/RenderSystem.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrationManager.h"
#include "game/climb/Girl.h"
#include "game/data/Const.h"
#include "game/data/GameDataManager.h"
#include "game/data/Records.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/flow/TransitionManager.h"
#include "game/stage/GameManager.h"
#include "game/meta/AdManager.h"

namespace {

template <class T>
std::shared_ptr<T> Row(T row) {
    return std::make_shared<T>(std::move(row));
}

struct LoadedStage {
    engine::World world;
    GameManager* game = nullptr;

    LoadedStage() {
        world.MakeCurrent();
        auto dir = std::filesystem::temp_directory_path() / ("radish-bench-stage-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Host::SetDataDirectory(dir);
        engine::Resources::SetRoots({RADISH_TEST_FIXTURES_DIR "/stage", RADISH_TEST_FIXTURES_DIR "/climb",
                                     RADISH_GENERATED_CONTENT_DIR, RADISH_CONTENT_DIR});
        if (auto settings = engine::Resources::Load<engine::TextAsset>("ProjectSettings"))
            engine::Layers::Configure(engine::Content::ParseJson(settings->text, "ProjectSettings.json"));
        world.System<engine::RenderSystem>().enabled = false;

        engine::GameObject* services = engine::GameObject::Create("Services");
        engine::DontDestroyOnLoad(services);
        services->AddComponent<TransitionManager>();
        services->AddComponent<SoundManager>();
        services->AddComponent<VibrationManager>();
        services->AddComponent<AdManager>();
        auto* sheets = services->AddComponent<SpreadsheetDataManager>();
        AvatarData avatar;
        avatar.id = 1;
        avatar.templateName = "StageGirl";
        avatar.acquisitionCondition = static_cast<int>(AcquisitionCondition::Default);
        sheets->dataDictionary[Const::AvatarDataSheet] = {Row(avatar)};
        StageData stage;
        stage.id = 1;
        stage.stage = 1;
        stage.stageBlockIds = "1,2";
        stage.blockCount = 0;
        sheets->dataDictionary[Const::StageDataSheet] = {Row(stage)};
        StageBlockData everything, empty;
        everything.id = 1;
        everything.templateName = "StageEveryGimmick";
        empty.id = 2;
        empty.templateName = "StageEmpty";
        sheets->dataDictionary[Const::StageBlockDataSheet] = {Row(everything), Row(empty)};
        BackgroundData background;
        background.backgroundColor = "#8FD3FF";
        sheets->dataDictionary[Const::BackgroundDataSheet] = {Row(background)};

        GameDataManager::ResetData();
        auto op = world.LoadSceneAsync("Main");
        while (!op->isDone()) world.RunFrame(1.0f / 60);
        world.RunFrame(1.0f / 60);
        game = world.FindObjectOfType<GameManager>();
        game->climbingSpeed = 0.25f;  // stays on the gimmicks' body for the whole run
        game->OnBeginStage();
        world.FindObjectOfType<Girl>()->failAction = [](FailType) {};
        for (int i = 0; i < 120; ++i) world.RunFrame(1.0f / 60);  // the gimmicks are under way
    }
};

void BM_StageClimbingFrame(benchmark::State& state) {
    LoadedStage stage;
    for (auto _ : state) stage.world.RunFrame(1.0f / 60);
    state.counters["climbing"] = stage.game->CurrentState() == GameState::Climb ? 1 : 0;
}
BENCHMARK(BM_StageClimbingFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
