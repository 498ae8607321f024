#pragma once
// Hot reload of the content (--watch in a window): a world system that watches the content
// folder (DirectoryWatcher, inotify) and, once changed files have been quiet for a moment
// (editors write in steps), loads the scene in play again from the new content, with the
// stage and the coins it had. Before that it checks the new content: a changed sheet is built
// again by the sheet tool, and every object of the scene is built asleep below an inactive
// holder (nothing wakes), which resolves every template, component, field, reference and
// asset it uses. A broken file leaves the running scene as it was; the error goes to the log
// and to the "Content" panel of the debug panel.
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/World.h"

namespace engine {
class DirectoryWatcher;
}

class ContentReload : public engine::WorldSystem {
public:
    struct Settings {
        std::filesystem::path contentDir;
        // Builds the sheets again from the content folder; returns what went wrong, or "".
        std::function<std::string()> rebuildSheets = [] { return std::string(); };
    };

    ContentReload();
    ~ContentReload() override;

    // Starts watching. Throws std::runtime_error naming the folder when it cannot be watched.
    void Watch(Settings settings);
    void EndFrame() override;

    // Checks the scene in play against the content now on disk (after `changed`) and, when it
    // builds, asks for it to load again. False when it does not build: LastError says why.
    bool Reload(const std::set<std::filesystem::path>& changed);

    const std::string& LastError() const { return lastError_; }
    int Reloads() const { return reloads_; }
    // Seconds of quiet after the last change before the reload.
    static constexpr double kQuietSeconds = 0.25;

private:
    std::string CheckScene(const std::string& name);

    Settings settings_;
    std::unique_ptr<engine::DirectoryWatcher> watcher_;
    std::set<std::filesystem::path> pending_;
    double lastChange_ = 0;
    std::string lastError_;
    int reloads_ = 0;
    int panel_ = 0;
};
