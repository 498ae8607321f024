#include "game/flow/InitializeAppSettings.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/Application.h"

void InitializeAppSettings::Initialize() {
    auto services = engine::Resources::Load<engine::Prefab>("DontDestroyObject");
    if (!services) {
        engine::Log::Error("InitializeAppSettings: no template DontDestroyObject");
    } else {
        engine::DontDestroyOnLoad(engine::Instantiate(services));
    }
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetMultiTouchEnabled(false);
}
