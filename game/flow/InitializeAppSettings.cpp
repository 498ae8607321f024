#include "game/flow/InitializeAppSettings.h"

#include "engine/core/Application.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/MelvraStorageManager.h"
#include "platform/NativeUtils.h"

void InitializeAppSettings::Initialize() {
    auto services = engine::Resources::Load<engine::Prefab>("DontDestroyObject");
    if (!services) {
        engine::Log::Error("InitializeAppSettings: no template DontDestroyObject");
    } else {
        engine::DontDestroyOnLoad(engine::Instantiate(services));
    }
    // What the player must be told about his save (a full disk) reaches him as the device's alert.
    MelvraStorageManager::SetAlertHandler(&NativeUtils::ShowAlert);
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetMultiTouchEnabled(false);
}
