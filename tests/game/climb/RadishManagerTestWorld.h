#pragma once
// A headless world for the radish tests: the climb fixtures come first among the content roots
// (so "StageBlocks/Plain" is tests/fixtures/climb/StageBlocks/Plain), the layer "Gimmicks" is
// named, and sheet rows are made in code.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "game/climb/RadishManager.h"
#include "game/data/Records.h"
#include "tests/support/TestWorld.h"

namespace radish_test {

inline std::shared_ptr<StageData> StageRow(int id, int stage, std::string stageBlockIds,
                                           int blockCount = -1) {
    auto row = std::make_shared<StageData>();
    row->id = id;
    row->stage = stage;
    row->stageBlockIds = std::move(stageBlockIds);
    row->blockCount = blockCount;
    return row;
}

struct BlockRowFields {
    float ratio = 1;
    int beginStage = 1;
    int endStage = -1;
    bool isChooseable = true;
    bool isOnlyStraight = false;
    int length = 1;
    std::optional<std::string> whiteList;
    std::string templateName = "Plain";
};

inline std::shared_ptr<StageBlockData> BlockRow(int id, BlockRowFields fields = {}) {
    auto row = std::make_shared<StageBlockData>();
    row->id = id;
    row->ratio = fields.ratio;
    row->beginStage = fields.beginStage;
    row->endStage = fields.endStage;
    row->isChooseable = fields.isChooseable;
    row->isOnlyStraight = fields.isOnlyStraight;
    row->length = fields.length;
    row->whiteList = fields.whiteList;
    row->templateName = fields.templateName;
    return row;
}

struct RadishWorld : engine::test::TestWorld {
    RadishWorld() {
        engine::Resources::SetRoots({std::string(RADISH_TEST_FIXTURES_DIR) + "/climb",
                                     RADISH_TEST_FIXTURES_DIR, RADISH_GENERATED_CONTENT_DIR,
                                     RADISH_CONTENT_DIR});
        engine::Resources::ClearCache();
        engine::Layers::Configure(engine::Json::parse(R"({"layers": {"8": "Gimmicks"}})"));
    }
    ~RadishWorld() {
        engine::Layers::ResetToDefaults();
        engine::Resources::ClearCache();
    }

    // The fixture radish, asleep under an inactive holder until the test wakes it.
    RadishManager* Sleeping(const std::string& templatePath = "RadishFixture") {
        holder = engine::GameObject::Create("Holder");
        holder->SetActive(false);
        auto prefab = engine::Resources::Load<engine::Prefab>(templatePath);
        return engine::Instantiate(prefab, holder->transform())->GetComponent<RadishManager>();
    }

    // The fixture radish built for `stage` from the rows, then woken (Awake sees it built).
    RadishManager* Build(int stage, const RadishManager::StageDataList& stages,
                         const RadishManager::StageBlockDataList& blocks) {
        RadishManager* radish = Sleeping();
        radish->Assemble(stage, stages, blocks);
        holder->SetActive(true);
        return radish;
    }

    // A random stage of `blockCount` plain blocks (ids 1 and 2, equal weights).
    RadishManager* BuildRandom(int blockCount) {
        return Build(1, {StageRow(1, 1, "", blockCount)}, {BlockRow(1), BlockRow(2)});
    }

    engine::GameObject* holder = nullptr;
};

}  // namespace radish_test
