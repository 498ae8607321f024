/*
 * Carries the start-up handshake with the native side. InitSuccess reports that the game is up;
 * the answer arrives by name as enterGame, which starts the ads, then the analytics, and raises
 * OnInitSuccess. Two further messages run whichever handler is set when they arrive.
 */
#include "sdk/VxTools.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/host/PublisherClasses.h"
#include "sdk/KelvixSDKManager.h"

const engine::NativeObject& VxTools::Context() {
    static const engine::NativeObject activity = engine::NativeBridge::CurrentActivity();
    return activity;
}

void VxTools::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void VxTools::InitSuccess() {
    try {
        engine::NativeBridge::CallStatic(engine::PublisherClasses::kActivity, "initSuccess");
    } catch (const std::exception& e) {
        // Start-up then waits for the native side to call enterGame anyway.
        engine::Log::Error(e.what());
    }
}

void VxTools::enterGame() {
    // A repeated native message stops here, so neither layer is started again.
    if (isInit) return;
    KelvixSDKManager::Instance()->initAdsSDK();
    KelvixSDKManager::Instance()->initAnalytics();
    // Set before the listeners run, so a listener that calls enterGame again returns at once.
    isInit = true;
    OnInitSuccess.Invoke();
}

void VxTools::remoteConfigActivatedHandle() {
    // With no handler set the message is dropped, not held for a later one.
    if (auto* tools = Instance(); tools && tools->onRemoteConfigHandler) tools->onRemoteConfigHandler();
}

void VxTools::userAgreementAgreeHandle() {
    if (auto* tools = Instance(); tools && tools->onAgreeHander) tools->onAgreeHander();
}

// The native side sends these by name to the VxTools object.
RADISH_COMPONENT(VxTools, engine::Component) {
    t.Method("enterGame", &VxTools::enterGame)
        .Method("remoteConfigActivatedHandle", &VxTools::RemoteConfigActivatedMessage)
        .Method("userAgreementAgreeHandle", &VxTools::UserAgreementAgreeMessage);
}
