/*
 * Runs a DirectoryWatcher against real edits in a temporary folder and compares the paths it hands
 * back with exact sets. The fixture rebuilds the folder before each test and deletes it
 * afterwards. A single watcher lives through the whole table of edits, so each row starts from the
 * files left by the rows before it, and any path still pending from one row would fail the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "engine/host/DirectoryWatcher.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct WatchedFolder : ::testing::Test {
    // The process id keeps test runs going on side by side in separate folders; tests of one
    // process share the path, hence the remove_all before SetUp builds it.
    fs::path dir = fs::temp_directory_path() / ("radish-watch-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir / "Scenes");
        Write("Scenes/Main.scene.json", "{}");
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& name, const std::string& text) {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name) << text;
    }
};

// Each step of a designer's edits, and the files it reports (each once, whatever the writes).
TEST_F(WatchedFolder, ReportsEachChangedFileOnceAndNothingWhenQuiet) {
    DirectoryWatcher watcher(dir);
    // What SetUp wrote came before the watcher, so it does not count as a change.
    EXPECT_TRUE(watcher.TakeChanges().empty());
    struct Step {
        const char* what;
        std::function<void()> edit;
        std::set<fs::path> reported;
    };
    for (const Step& s : {
             Step{"a file written twice",
                  [&] { Write("Scenes/Main.scene.json", "{ }"), Write("Scenes/Main.scene.json", "{}"); },
                  {dir / "Scenes/Main.scene.json"}},
             Step{"a file in a new folder",
                  [&] { Write("Sprites/Leaf/Leaf.sprite.json", "{}"); },
                  {dir / "Sprites/Leaf/Leaf.sprite.json"}},
             Step{"a file written in the new folder later",
                  [&] { Write("Sprites/Leaf/Stem.sprite.json", "{}"); },
                  {dir / "Sprites/Leaf/Stem.sprite.json"}},
             Step{"a file renamed into place",
                  [&] {
                      // Both names are expected: tmp was written and then went away, and the scene
                      // appeared under its final name.
                      Write("Scenes/tmp", "{}");
                      fs::rename(dir / "Scenes/tmp", dir / "Scenes/Gacha.scene.json");
                  },
                  {dir / "Scenes/tmp", dir / "Scenes/Gacha.scene.json"}},
             Step{"a file removed",
                  [&] { fs::remove(dir / "Scenes/Main.scene.json"); },
                  {dir / "Scenes/Main.scene.json"}},
             Step{"nothing", [] {}, {}},
         }) {
        s.edit();
        // Taken straight after the edit with no wait, so a change must be readable as soon as the
        // edit returns.
        EXPECT_EQ(watcher.TakeChanges(), s.reported) << s.what;
    }
}

TEST_F(WatchedFolder, AFolderThatIsNotThereCannotBeWatched) {
    EXPECT_THROW(DirectoryWatcher(dir / "missing"), std::runtime_error);
}

}  // namespace
}  // namespace engine
