// One climbing frame of a loaded stage, without drawing: the stage controller's step, the
// radish's scroll and edge queries, physics with the climber's contacts, and every kind of
// gimmick and root running on the body she climbs. The stage is the stage tests' small Main with
// one block holding one of each gimmick; she is made unable to fail so every frame is a
// climbing one.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/climb/Girl.h"
#include "game/data/Const.h"
#include "game/data/Records.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/stage/GameManager.h"
#include "tests/game/stage/StageTestWorld.h"

namespace {

struct LoadedStage {
    stage_test::StageTestWorld w;

    LoadedStage() {
        auto& sheets = SpreadsheetDataManager::Instance()->dataDictionary;
        auto everything = std::make_shared<StageBlockData>();
        everything->id = 2;
        everything->templateName = "StageEveryGimmick";
        sheets[Const::StageBlockDataSheet].push_back(everything);
        auto stage = std::make_shared<StageData>();
        stage->id = 1;
        stage->stage = 1;
        stage->stageBlockIds = "2,1";
        stage->blockCount = 0;
        sheets[Const::StageDataSheet] = {stage};

        w.LoadMain(1);
        w.game->climbingSpeed = 0.25f;  // stays on the gimmicks' body for the whole run
        w.game->OnBeginStage();
        w.girl->failAction = [](FailType) {};
        w.Step(120);  // the gimmicks are under way
    }
};

void BM_StageClimbingFrame(benchmark::State& state) {
    LoadedStage stage;
    for (auto _ : state) stage.w.Step();
    state.counters["climbing"] = stage.w.game->CurrentState() == GameState::Climb ? 1 : 0;
}
BENCHMARK(BM_StageClimbingFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
