/*
 * Runs the start-up chain and the scene transitions in a headless world. InitializeAppSettings
 * sets up the persistent objects, InitScene waits for the SDK to answer, and only then does Main
 * load. The transition tests drive a TransitionManager directly and check when its list of loaded
 * scenes changes compared with the scenes themselves. The last tests enter the game through the
 * agreement handler, with and without the anti-addiction login in between. Loading takes several
 * frames, so checks made before a Step look at the state in flight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "engine/core/Resources.h"
#include "engine/host/NativeBridge.h"
#include "engine/render/DesktopDevice.h"
#include "game/data/DataManager.h"
#include "game/data/MelvraStorageManager.h"
#include "game/flow/GameInit.h"
#include "game/flow/InitializeAppSettings.h"
#include "game/flow/TransitionManager.h"
#include "sdk/StaticOnlineParams.h"
#include "sdk/VxTools.h"
#include "sdk/VxiOSAdManager.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::test::TestWorld;

TEST(StartUp, ReachesMainOnceTheSdkEntersTheGame) {
    TestWorld w;
    InitializeAppSettings::Initialize();
    ASSERT_NE(w.world.Find("DontDestroyObject"), nullptr);
    // Being in the persistent scene is what lets this object outlive the change from InitScene to
    // Main.
    EXPECT_EQ(w.world.Find("DontDestroyObject")->scene(), w.world.PersistentScene());

    w.LoadScene("InitScene");
    ASSERT_TRUE(w.StepUntil([&] { return w.world.GetSceneByName("Main") != nullptr; }, 120))
        << "the SDK stand-in answers initSuccess with enterGame";
    EXPECT_EQ(w.world.GetSceneByName("InitScene"), nullptr) << "Main replaces the initial scene";
    EXPECT_TRUE(VxTools::Instance()->isInit);
    EXPECT_EQ(VxTools::Instance()->gameObject()->name(), "__VxTools");
    EXPECT_NE(DataManager::Instance()->Get_LanguageById("ADError"), nullptr)
        << "the language table was loaded";

    // A second answer from the native side changes nothing.
    engine::NativeBridge::SendMessage("__VxTools", "enterGame");
    w.Step(3);
    // Exactly one line is required: zero would mean that the analytics never started, two that the
    // repeated answer ran the start again.
    EXPECT_EQ(std::count_if(w.log.begin(), w.log.end(),
                            [](auto& l) { return l.second == "[KelvixAnalyticsManager] Init"; }),
              1);
    EXPECT_EQ(
        std::count_if(w.log.begin(), w.log.end(), [](auto& l) { return l.second == "register apns first"; }),
        1)
        << "the notification manager starts with the analytics layer, once";
}

TEST(StartUp, TheStoragesDiskFullAlertIsTheDevicesAlert) {
    TestWorld w;
    InitializeAppSettings::Initialize();
    // The error is built by hand, so no disk has to be filled. system_error adds the text of
    // ENOSPC to the given message, which explains the longer title expected below.
    auto full = std::make_exception_ptr(
        std::system_error(ENOSPC, std::generic_category(), "cannot write Main_Data.melvra"));
    // The second argument is a function that supplies the alert's message, while the title comes
    // from the exception.
    MelvraStorageManager::IsDiskFull(full, [] { return std::string("Free some space."); });
    const auto& alerts = engine::DesktopDevice::Current().alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "cannot write Main_Data.melvra: No space left on device");
    EXPECT_EQ(alerts[0].message, "Free some space.");
    // The handler is static, so it is cleared here and does not stay behind for later tests.
    MelvraStorageManager::SetAlertHandler({});
}

// The flow tests load small stand-ins for the dialog scenes.
struct FlowWorld : TestWorld {
    TransitionManager* manager = nullptr;
    FlowWorld() {
        engine::Resources::SetRoots({RADISH_TEST_FIXTURES_DIR "/flow", RADISH_CONTENT_DIR});
        manager = engine::GameObject::Create("Transitions")->AddComponent<TransitionManager>();
        // The manager must survive scene changes, or its list and running routines would go with
        // the scene it was made in.
        engine::DontDestroyOnLoad(manager->gameObject());
    }
    // Loads and unloads are asynchronous. Four frames are enough for the small fixture scenes to
    // finish and for the manager to update its list.
    void Settle() { Step(4); }
};

TEST(Transitions, SameSceneTwiceIsListedTwiceAndUnloadedOnce) {
    FlowWorld w;
    w.manager->LoadSceneAdditive(GameScenes::SettingsDialog, SceneType::Default);
    // An entry is added when the load completes, not when it is asked for, so Exists cannot be
    // used to stop a second request made during loading.
    EXPECT_FALSE(w.manager->Exists(GameScenes::SettingsDialog)) << "not listed while loading";
    w.Settle();
    EXPECT_TRUE(w.manager->Exists(GameScenes::SettingsDialog));
    w.manager->LoadSceneAdditive(GameScenes::SettingsDialog, SceneType::Default);
    w.Settle();
    EXPECT_EQ(w.manager->loadedSceneList.size(), 2u);
    bool called = false;
    // One unload takes away one of the two entries. The entry stays until the unload is done, and
    // the callback also runs only then.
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
    // ManualUnloadOnly exempts this scene from the reset. It is loaded between the two default
    // ones, so the reset has to skip over it.
    w.manager->LoadSceneAdditive(GameScenes::ApplicationExitConfirmDialog, SceneType::ManualUnloadOnly);
    w.Settle();
    w.manager->LoadSceneAdditive(GameScenes::ContinueDialog, SceneType::Default);
    w.Settle();
    std::vector<std::string> unloaded;
    // The hook records the order in which scenes really go, which the manager's list cannot show.
    w.world.sceneUnloaded.push_back([&](engine::Scene& s) { unloaded.push_back(s.name()); });
    // The routine runs up to its first wait inside StartRoutine, so the list is already down to
    // one entry before any Step.
    w.manager->StartRoutine(w.manager->_ResetScene());
    ASSERT_EQ(w.manager->loadedSceneList.size(), 1u) << "entries leave the list at once";
    EXPECT_EQ(w.manager->loadedSceneList[0].second, GameScenes::ApplicationExitConfirmDialog);
    w.Settle();
    // Last in, first out: ContinueDialog was loaded third and SettingsDialog first.
    EXPECT_EQ(unloaded, (std::vector<std::string>{"ContinueDialog", "SettingsDialog"}));
    EXPECT_NE(w.world.GetSceneByName("ApplicationExitConfirmDialog"), nullptr);
}

TEST(Transitions, UnloadingAnUnlistedSceneStillCallsBack) {
    FlowWorld w;
    // Loaded through the world, behind the manager's back, so the scene is open but has no entry
    // in the list.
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

namespace {

// A GameInit whose own handshake is detached, so that only the agreement entry starts the game.
struct AgreementWorld : engine::test::TestWorld {
    GameInit* init = nullptr;
    AgreementWorld() {
        InitializeAppSettings::Initialize();
        init = engine::GameObject::Create("GameInit")->AddComponent<GameInit>();
        // Creating GameInit hooks it to the SDK's init success. Left in place, that handler could
        // load Main without the agreement entry and the timing checks would prove nothing.
        VxTools::Instance()->OnInitSuccess.Clear();
    }
    // Allows only three steps, enough for a load already asked for to show up, but too few to hide
    // a delay such as the half second tested below.
    bool MainRequested() {
        return StepUntil([&] { return world.GetSceneByName("Main") != nullptr; }, 3);
    }
};

TEST(AgreementEntry, StartsTheGameHalfASecondLaterByDefault) {
    AgreementWorld w;
    w.init->onAgreeHander();
    w.StepSeconds(0.4f);
    EXPECT_EQ(w.world.GetSceneByName("Main"), nullptr) << "not before 0.5 s";
    // Brings the total to 0.55 s, just past the limit, so the two checks close in on the delay
    // from both sides.
    w.StepSeconds(0.15f);
    EXPECT_TRUE(w.MainRequested());
}

TEST(AgreementEntry, WithNameRegistrationTheLoginMustSucceedFirst) {
    AgreementWorld w;
    // Switches on name registration, the online setting that puts the login before the game. It
    // must be set before the agreement handler reads it.
    StaticOnlineParams::Current().NameRegistration.InitValue("1");
    // A handler that does nothing is put in place so that finding it empty afterwards proves it
    // was detached.
    VxTools::Instance()->onAgreeHander = [] {};
    w.init->onAgreeHander();
    // Twice the default delay, so a start that ignored the login would have shown by now.
    w.StepSeconds(1.0f);
    EXPECT_FALSE(VxTools::Instance()->onAgreeHander) << "the agreement handler is detached";
    EXPECT_EQ(w.world.GetSceneByName("Main"), nullptr) << "waiting for the anti-addiction login";
    // Stands in for a successful login by raising the callback directly, without pressing anything
    // on the panel.
    VxiOSAdManager::Instance()->AntiSuccessCallback();
    EXPECT_TRUE(w.MainRequested());
    VxiOSAdManager::Instance()->AntiSuccessCallback();  // the callback was detached: no second start
}

}  // namespace
