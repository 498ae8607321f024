#pragma once
// A headless game for the ad gate and its dialogs: the persistent service object of the meta
// fixtures (scene changes, back-button stack, words, the gate, the tip line), an event system
// on a 750x1334 screen, the language table, and the desktop SDK stand-in with quick loads and
// one-second advertisements whose outcome the test picks.
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/host/DesktopPublisherSdk.h"
#include "engine/host/Host.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UISystem.h"
#include "game/data/DataManager.h"
#include "game/flow/InitializeAppSettings.h"
#include "game/ui/BackButtonManager.h"
#include "sdk/KelvixSDKManager.h"
#include "tests/support/TestWorld.h"

namespace meta_test {

class AdTestWorld : public engine::test::TestWorld {
public:
    // `fill`: the stand-in's outcome ("fill", "nofill", "failshow", "closeearly").
    explicit AdTestWorld(const std::string& fill = "fill") {
        std::ofstream(dataDir / "test-ads.json")
            << R"({"fill": ")" << fill << R"(", "loadDelay": 0.1, "videoSeconds": 1,
            "interstitialSeconds": 1, "closeEarlySeconds": 0.5})";
        engine::Host::SetNetworkReachableOverride(true);
        engine::Resources::SetRoots(
            {RADISH_TEST_FIXTURES_DIR "/meta", RADISH_GENERATED_CONTENT_DIR, RADISH_CONTENT_DIR});
        engine::UIScreen::SetSize({750, 1334});
        InitializeAppSettings::Initialize();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // Start-up loads the table once; the loaded table lasts for the run.
        if (!DataManager::Instance()->Get_LanguageById("ADError")) DataManager::Instance()->LoadAllDatas();
        KelvixSDKManager::Instance()->initAdsSDK();
        Step();
    }
    ~AdTestWorld() {
        engine::Time::SetTimeScale(1);
        engine::UIScreen::SetSize({});
        engine::Host::SetNetworkReachableOverride(std::nullopt);
    }

    engine::DesktopPublisherSdk& Sdk() { return world.System<engine::DesktopPublisherSdk>(); }
    size_t BackStackSize() { return BackButtonManager::Instance()->backActionStack.size(); }

    // Taps the centre of an object, as a finger would (press in one frame, release in the next).
    void TapOn(const std::string& path) {
        engine::GameObject* go = world.Find(path);
        ASSERT_NE(go, nullptr) << path;
        world.System<engine::UISystem>().Layout();
        engine::Rect r = go->GetComponent<engine::RectTransform>()->ScreenRect();
        Tap({r.x + r.width / 2, r.y + r.height / 2});
    }
};

}  // namespace meta_test
