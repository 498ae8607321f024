#include "sdk/VxiOSAdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "sdk/AntiAddictionLoginPanel.h"

VxiOSAdManager* VxiOSAdManager::Instance() {
    if (auto* kept = s_instance.get()) return kept;
    engine::GameObject* go = engine::World::Current().Find(kObjectName);
    if (!go) {
        go = engine::GameObject::Create(kObjectName);
        engine::DontDestroyOnLoad(go);
    }
    s_instance = go->AddComponent<VxiOSAdManager>();
    return s_instance.get();
}

void VxiOSAdManager::ShowAntiView() { AntiAddictionLoginPanel::Open(&VxiOSAdManager::antiSuccessHandle); }

RADISH_COMPONENT(VxiOSAdManager, engine::Component) {
    t.Method("AntiSuccessCallback", &VxiOSAdManager::AntiSuccessCallback);
}
