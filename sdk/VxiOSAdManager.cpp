/*
 * Gives the iOS ad manager one kept instance and leads the login panel's success back to it
 * through antiSuccessHandle.
 */
#include "sdk/VxiOSAdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "sdk/AntiAddictionLoginPanel.h"
#include "util/KeptInstance.h"

VxiOSAdManager* VxiOSAdManager::Instance() {
    engine::Ref<VxiOSAdManager>& kept = KeptInstance<VxiOSAdManager>::Current();
    if (kept) return kept.get();
    engine::GameObject* go = engine::World::Current().Find(kObjectName);
    if (!go) {
        go = engine::GameObject::Create(kObjectName);
        // Applies to a newly made object only; a found one keeps the lifetime its maker gave it.
        engine::DontDestroyOnLoad(go);
    }
    // Added to a found object too, beside the components already there.
    kept = go->AddComponent<VxiOSAdManager>();
    return kept.get();
}

void VxiOSAdManager::ShowAntiView() { AntiAddictionLoginPanel::Open(&VxiOSAdManager::antiSuccessHandle); }

RADISH_COMPONENT(VxiOSAdManager, engine::Component) {
    t.Method("AntiSuccessCallback", &VxiOSAdManager::AntiSuccessCallback);
}
