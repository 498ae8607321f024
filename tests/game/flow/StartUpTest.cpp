#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/host/NativeBridge.h"
#include "game/data/DataManager.h"
#include "game/flow/GameInit.h"
#include "game/flow/InitializeAppSettings.h"
#include "game/flow/TransitionManager.h"
#include "game/flow/VxTools.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::test::TestWorld;

TEST(StartUp, ReachesMainOnceTheSdkEntersTheGame) {
    TestWorld w;
    int starts = 0;
    VxTools::sdkLayerStart.Clear();
    VxTools::sdkLayerStart.Attach([&] { ++starts; });
    InitializeAppSettings::Initialize();
    ASSERT_NE(w.world.Find("DontDestroyObject"), nullptr);
    EXPECT_EQ(w.world.Find("DontDestroyObject")->scene(), w.world.PersistentScene());

    w.LoadScene("InitScene");
    ASSERT_TRUE(w.StepUntil([&] { return w.world.GetSceneByName("Main") != nullptr; }, 120))
        << "the SDK stand-in answers initSuccess with enterGame";
    EXPECT_EQ(w.world.GetSceneByName("InitScene"), nullptr) << "Main replaces the initial scene";
    EXPECT_TRUE(VxTools::Instance()->isInit);
    EXPECT_EQ(VxTools::Instance()->gameObject()->name(), "__VxTools");
    EXPECT_NE(DataManager::Instance()->Get_LanguageById("ADError"), nullptr) << "the language table was loaded";

    // A second answer from the native side changes nothing.
    engine::NativeBridge::SendMessage("__VxTools", "enterGame");
    w.Step(3);
    EXPECT_EQ(starts, 1);
    VxTools::sdkLayerStart.Clear();
}

// The flow tests load small stand-ins for the dialog scenes.
struct FlowWorld : TestWorld {
    TransitionManager* manager = nullptr;
    FlowWorld() {
        engine::Resources::SetRoots({RADISH_TEST_FIXTURES_DIR "/flow", RADISH_CONTENT_DIR});
        manager = engine::GameObject::Create("Transitions")->AddComponent<TransitionManager>();
        engine::DontDestroyOnLoad(manager->gameObject());
    }
    void Settle() { Step(4); }
};

TEST(Transitions, SameSceneTwiceIsListedTwiceAndUnloadedOnce) {
    FlowWorld w;
    w.manager->LoadSceneAdditive(GameScenes::SettingsDialog, SceneType::Default);
    EXPECT_FALSE(w.manager->Exists(GameScenes::SettingsDialog)) << "not listed while loading";
    w.Settle();
    EXPECT_TRUE(w.manager->Exists(GameScenes::SettingsDialog));
    w.manager->LoadSceneAdditive(GameScenes::SettingsDialog, SceneType::Default);
    w.Settle();
    EXPECT_EQ(w.manager->loadedSceneList.size(), 2u);
    bool called = false;
    w.manager->UnloadScene(GameScenes::SettingsDialog, [&] { called = true; });
    EXPECT_TRUE(w.manager->Exists(GameScenes::SettingsDialog)) << "still listed while unloading";
    w.Settle();
    EXPECT_TRUE(called);
    EXPECT_EQ(w.manager->loadedSceneList.size(), 1u);
}

TEST(Transitions, ResetUnloadsDefaultScenesLastFirstAndKeepsManualOnes) {
    FlowWorld w;
    w.manager->LoadSceneAdditive(GameScenes::SettingsDialog, SceneType::Default);
    w.Settle();
    w.manager->LoadSceneAdditive(GameScenes::ApplicationExitConfirmDialog, SceneType::ManualUnloadOnly);
    w.Settle();
    w.manager->LoadSceneAdditive(GameScenes::ContinueDialog, SceneType::Default);
    w.Settle();
    std::vector<std::string> unloaded;
    w.world.sceneUnloaded.push_back([&](engine::Scene& s) { unloaded.push_back(s.name()); });
    w.manager->StartRoutine(w.manager->_ResetScene());
    ASSERT_EQ(w.manager->loadedSceneList.size(), 1u) << "entries leave the list at once";
    EXPECT_EQ(w.manager->loadedSceneList[0].second, GameScenes::ApplicationExitConfirmDialog);
    w.Settle();
    EXPECT_EQ(unloaded, (std::vector<std::string>{"ContinueDialog", "SettingsDialog"}));
    EXPECT_NE(w.world.GetSceneByName("ApplicationExitConfirmDialog"), nullptr);
}

TEST(Transitions, UnloadingAnUnlistedSceneStillCallsBack) {
    FlowWorld w;
    auto op = w.world.LoadSceneAsync("ContinueDialog", engine::LoadSceneMode::Additive);
    w.Settle();
    bool called = false;
    w.manager->UnloadScene(GameScenes::ContinueDialog, [&] { called = true; });
    w.Settle();
    EXPECT_TRUE(called);
    EXPECT_EQ(w.world.GetSceneByName("ContinueDialog"), nullptr);
    EXPECT_TRUE(w.manager->loadedSceneList.empty());
}

}  // namespace
