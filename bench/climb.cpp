// The radish of a 20-block stage as the Main scene builds it: the shipped radish template with
// the shipped body sprites (outline to edge, smoothing), 22 bodies instantiated, 20 random block
// picks, and a block on each middle body with three edge fitters, a gimmick and two coins (the
// benchmark block of the climb fixtures). Then the per-frame work: the edge query and a scroll.
#include <benchmark/benchmark.h>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/climb/RadishManager.h"

namespace {

constexpr int kBlockCount = 20;

struct StageContent {
    engine::World world;
    std::shared_ptr<engine::Prefab> radishTemplate;
    RadishManager::StageDataList stages;
    RadishManager::StageBlockDataList blocks;

    StageContent() {
        engine::Resources::SetRoots(
            {RADISH_CLIMB_FIXTURES_DIR, RADISH_GENERATED_CONTENT_DIR, RADISH_CONTENT_DIR});
        radishTemplate = engine::Resources::Load<engine::Prefab>("Stage/Radish");
        auto stage = std::make_shared<StageData>();
        stage->id = 1;
        stage->stage = 1;
        stage->blockCount = kBlockCount;
        stages.push_back(stage);
        for (int id = 1; id <= 3; ++id) {
            auto block = std::make_shared<StageBlockData>();
            block->id = id;
            block->ratio = static_cast<float>(id);
            block->beginStage = 1;
            block->endStage = -1;
            block->isChooseable = true;
            block->isOnlyStraight = id == 3;
            block->templateName = "FittedParts";
            blocks.push_back(block);
        }
    }

    // The radish, built under an inactive holder so that it reads the rows given here.
    engine::GameObject* Build(int stage) {
        engine::GameObject* holder = engine::GameObject::Create("Holder");
        holder->SetActive(false);
        auto* radish =
            engine::Instantiate(radishTemplate, holder->transform())->GetComponent<RadishManager>();
        radish->Assemble(stage, stages, blocks);
        return holder;
    }
};

void BM_AssembleStage(benchmark::State& state) {
    StageContent content;
    if (!content.radishTemplate) {
        state.SkipWithError("the shipped radish template Stage/Radish does not load");
        return;
    }
    // The first build loads and rasterises the sprites and templates, which stay cached.
    engine::DestroyImmediate(content.Build(1));
    int stage = 1;
    for (auto _ : state) {
        engine::GameObject* holder = content.Build(stage++);
        state.PauseTiming();
        engine::DestroyImmediate(holder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AssembleStage)->Unit(benchmark::kMillisecond);

void BM_EdgeQueryAndScroll(benchmark::State& state) {
    StageContent content;
    if (!content.radishTemplate) {
        state.SkipWithError("the shipped radish template Stage/Radish does not load");
        return;
    }
    auto* radish = content.Build(1)->transform()->GetChild(0)->gameObject()->GetComponent<RadishManager>();
    float height = -1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(radish->FindAdsorptionPositionAndAngle(height));
        radish->Scroll(0.05f);
    }
}
BENCHMARK(BM_EdgeQueryAndScroll)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
