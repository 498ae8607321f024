/*
 * Builds one stage's radish at a time by waking the radish template with the wanted stage already
 * in the save record. The constructor prepares the sheet data and a fresh record and loads the
 * template once for all builds. During a build, logged errors are held back from the usual sink,
 * and the first one becomes an exception.
 */
#include "game/studio/StageWorkbench.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/climb/RadishManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/SpreadsheetDataManager.h"

StageWorkbench::StageWorkbench() {
    engine::GameObject::Create("SpreadsheetDataManager")->AddComponent<SpreadsheetDataManager>();
    GameDataManager::ResetData();
    prefab_ = engine::Resources::Load<engine::Prefab>(kRadishTemplate);
    if (!prefab_) throw std::runtime_error(std::string("no template '") + kRadishTemplate + "'");
}

StageWorkbench::~StageWorkbench() { Clear(); }

void StageWorkbench::Clear() {
    if (root_) engine::DestroyImmediate(root_);
    root_ = nullptr;
}

RadishManager& StageWorkbench::Build(int stage) {
    Clear();
    std::string firstError;
    auto previousSink = engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error && firstError.empty()) firstError = line;
    });
    // Puts the old sink back on every way out, including the throws below.
    struct RestoreSink {
        engine::Log::Sink sink;
        ~RestoreSink() { engine::Log::SetSink(std::move(sink)); }
    } restore{std::move(previousSink)};
    // Must be set before the template is instantiated, as the radish builds itself on waking.
    GameDataManager::GameData().stage = stage;
    root_ = engine::Instantiate(prefab_);
    auto* radish = root_->GetComponent<RadishManager>();
    if (!radish)
        throw std::runtime_error(std::string("'") + kRadishTemplate + "' has no RadishManager at its root");
    // The faulty radish stays in root_ after this throw, until the next Build or the destructor
    // clears it.
    if (!firstError.empty()) throw std::runtime_error("stage " + std::to_string(stage) + ": " + firstError);
    return *radish;
}
