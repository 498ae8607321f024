// Hot reload on a content folder of the test's own: a change reloads the scene in play with
// the coins it had; a broken change leaves the scene as it was and says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Resources.h"
#include "game/data/GameDataManager.h"
#include "game/meta/CoinManager.h"
#include "game/studio/ContentReload.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// The wallet names an object beside it, as scenes do.
constexpr const char* kFirst = R"({"objects": [
  {"name": "Wallet", "components": [{"type": "CoinManager", "mainCamera": {"ref": "Camera"}}]},
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "First"}]})";
constexpr const char* kSecond = R"({"objects": [
  {"name": "Wallet", "components": [{"type": "CoinManager", "mainCamera": {"ref": "Camera"}}]},
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "First"}, {"name": "Second"}]})";

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A test world playing the scene "Reload" of a content folder that is watched.
struct ReloadWorld {
    engine::test::TestWorld w;
    fs::path content = w.dataDir / "content";
    ContentReload* reload = nullptr;

    explicit ReloadWorld(std::function<std::string()> rebuildSheets = [] { return std::string(); }) {
        Write(content / "Scenes/Reload.scene.json", kFirst);
        auto roots = engine::Resources::Roots();
        roots.insert(roots.begin(), content);
        engine::Resources::SetRoots(roots);
        w.LoadScene("Reload");
        reload = &w.world.System<ContentReload>();
        reload->Watch({content, std::move(rebuildSheets)});
    }
    // Steps past the quiet time and the scene load that may follow.
    void Settle() { w.StepSeconds(static_cast<float>(ContentReload::kQuietSeconds) + 0.5f); }
};

}  // namespace

TEST(ContentReload, AChangeReloadsTheSceneWithTheCoinsInPlay) {
    ReloadWorld r;
    CoinManager::Instance()->ownCoin = 55;
    Write(r.content / "Scenes/Reload.scene.json", kSecond);
    ASSERT_TRUE(r.w.StepUntil([&] { return r.w.world.Find("Second") != nullptr; }, 120));
    EXPECT_EQ(r.reload->Reloads(), 1);
    EXPECT_EQ(r.reload->LastError(), "");
    EXPECT_EQ(GameDataManager::GameData().coin, 55);
}

// Each broken version of the scene (or a sheet the sheet tool refuses) leaves the running
// scene's objects as they were, reloads nothing and names the problem.
TEST(ContentReload, ABrokenChangeLeavesTheRunningSceneAsItWas) {
    struct Case {
        const char* what;
        const char* file;
        const char* text;
        const char* named;  // part of the error
    };
    for (const Case& c : {
             Case{"a syntax error", "Scenes/Reload.scene.json", R"({"objects": [{"name": )",
                  "Reload.scene.json"},
             Case{"an unknown component", "Scenes/Reload.scene.json",
                  R"({"objects": [{"name": "First", "components": [{"type": "NoSuchPart"}]}]})",
                  "NoSuchPart"},
             Case{"a missing template", "Scenes/Reload.scene.json",
                  R"({"objects": [{"template": "Nowhere/Missing", "name": "First"}]})", "Nowhere/Missing"},
             Case{"a sheet the sheet tool refuses", "sheets/StageData.json", "[]", "StageData: no rows"},
         }) {
        ReloadWorld r([] { return std::string("StageData: no rows"); });
        engine::GameObject* first = r.w.world.Find("First");
        ASSERT_NE(first, nullptr);
        Write(r.content / c.file, c.text);
        r.Settle();
        EXPECT_EQ(r.w.world.Find("First"), first) << c.what;
        EXPECT_EQ(r.reload->Reloads(), 0) << c.what;
        EXPECT_NE(r.reload->LastError().find(c.named), std::string::npos)
            << c.what << ": " << r.reload->LastError();
        EXPECT_TRUE(r.w.LoggedContaining("Reload not reloaded, the running scene stays")) << c.what;
    }
}
