/*
 * Turns bursts of file changes into single reloads of the scene in play. EndFrame gathers what the
 * watcher reports and, once the files are quiet, hands the set to Reload. Reload rebuilds the
 * sheets if one changed, empties the resource cache and lets CheckScene build the scene once as a
 * trial; only a trial without an error leads to the real load. Each step reports its failure as a
 * string, with "" for success.
 */
#include "game/studio/ContentReload.h"

#include <imgui.h>

#include <stdexcept>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/host/DirectoryWatcher.h"
#include "engine/render/DebugOverlay.h"
#include "game/data/GameDataManager.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/meta/CoinManager.h"

namespace {

// Only the first folder below contentDir decides: sheets/a.csv is a sheet, Stage/sheets/a.csv is
// not. The comparison is on the path text alone, so both paths must be written in the same form.
bool IsSheet(const std::filesystem::path& file, const std::filesystem::path& contentDir) {
    auto relative = file.lexically_relative(contentDir);
    return !relative.empty() && *relative.begin() == "sheets";
}

// Runs `check`; what it throws and the first error it logs meanwhile is the answer, "" when none.
std::string Problem(const std::function<void()>& check) {
    std::string firstError;
    engine::Log::Sink previous;
    // Lines still go on to the sink that was there before. It is captured by reference because it
    // gets its value only when SetSink returns.
    previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error && firstError.empty()) firstError = line;
        if (previous) previous(level, line);
    });
    try {
        check();
    } catch (const std::exception& e) {
        // An error logged before the throw came first, so it is kept as the answer.
        if (firstError.empty()) firstError = e.what();
    }
    engine::Log::SetSink(std::move(previous));
    return firstError;
}

}  // namespace

// Defined here, where DirectoryWatcher is a complete type, as the unique_ptr needs that to delete
// it.
ContentReload::ContentReload() = default;

ContentReload::~ContentReload() {
    // The panel's callback holds `this`, so it must not outlive the object.
    if (panel_) engine::DebugOverlay::RemovePanel(panel_);
}

void ContentReload::Watch(Settings settings) {
    settings_ = std::move(settings);
    watcher_ = std::make_unique<engine::DirectoryWatcher>(settings_.contentDir);
    engine::Log::Info("content: watching " + settings_.contentDir.string());
    // A second call to Watch swaps the settings and the watcher but keeps the one panel, which
    // reads the members afresh whenever it draws.
    if (!panel_)
        panel_ = engine::DebugOverlay::AddPanel("Content", [this] {
            ImGui::Text("watching %s", settings_.contentDir.string().c_str());
            ImGui::Text("reloads: %d", reloads_);
            if (!lastError_.empty()) ImGui::TextWrapped("not reloaded: %s", lastError_.c_str());
        });
}

void ContentReload::EndFrame() {
    if (!watcher_) return;
    // Unscaled time, so that the wait also runs out while the game is paused at time scale 0.
    double now = engine::World::Current().time().unscaledTime;
    auto changed = watcher_->TakeChanges();
    if (!changed.empty()) {
        pending_.insert(changed.begin(), changed.end());
        // Each new batch restarts the wait: with changes at 10.00 and 10.20 seconds, the reload
        // comes in the first frame from 10.45 on.
        lastChange_ = now;
        return;
    }
    if (pending_.empty() || now - lastChange_ < kQuietSeconds) return;
    // Emptied before the reload, so a refused set is not tried again every frame; the next change
    // starts a new attempt.
    auto files = std::move(pending_);
    pending_.clear();
    Reload(files);
}

std::string ContentReload::CheckScene(const std::string& name) {
    return Problem([&] {
        auto asset = engine::Resources::Load<engine::SceneAsset>("Scenes/" + name);
        if (!asset) throw std::runtime_error("no scene file Scenes/" + name + ".scene.json");
        // The scene's objects as the children of one template, so that their references to
        // each other resolve as in the scene.
        engine::Prefab tree{{{"name", "Scene"}, {"children", asset->json.at("objects")}}, asset->file};
        engine::GameObject* holder = engine::GameObject::Create("ContentCheck");
        holder->SetActive(false);
        try {
            engine::Content::Instantiate(tree, holder->transform());
        } catch (...) {
            engine::DestroyImmediate(holder);
            throw;
        }
        engine::DestroyImmediate(holder);
    });
}

bool ContentReload::Reload(const std::set<std::filesystem::path>& changed) {
    auto& world = engine::World::Current();
    engine::Scene* scene = world.GetActiveScene();
    if (!scene) return false;
    const std::string name = scene->name();
    bool sheets = false;
    for (auto& file : changed) sheets = sheets || IsSheet(file, settings_.contentDir);
    std::string problem = sheets ? settings_.rebuildSheets() : std::string();
    // Must come before the check, which could otherwise be given the scene as it was cached before
    // the change.
    engine::Resources::ClearCache();
    if (problem.empty()) problem = CheckScene(name);
    if (!problem.empty()) {
        lastError_ = problem;
        engine::Log::Error("content: " + name + " not reloaded, the running scene stays: " + problem);
        return false;
    }
    // Dropped only after the check has passed, so a refused change leaves the running scene the
    // data it had.
    if (sheets)
        if (auto* data = SpreadsheetDataManager::Instance()) data->dataDictionary.clear();
    // The coins in play go into the record the reloaded scene reads; the stage is already there.
    if (auto* coins = CoinManager::Instance()) GameDataManager::GameData().coin = coins->OwnCoin();
    lastError_.clear();
    ++reloads_;
    engine::Log::Info("content: " + std::to_string(changed.size()) + " file(s) changed, " + name +
                      " reloaded");
    world.LoadSceneAsync(name);
    return true;
}
