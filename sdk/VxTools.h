#pragma once
// The start-up bridge to the publisher's native SDK: tells the native side the game is up,
// receives its answer (enterGame), starts the ad layer and then the analytics layer once, and
// raises OnInitSuccess.
// Created on first use on the object "__VxTools", which survives scene loads; the native
// side's messages are delivered to that object.
#include <functional>
#include <string>

#include "engine/host/NativeBridge.h"
#include "util/Multicast.h"
#include "util/Singleton.h"

class VxTools : public Singleton<VxTools> {
public:
    Multicast<> OnInitSuccess;
    std::function<void()> onRemoteConfigHandler;
    std::function<void()> onAgreeHander;
    bool isInit = false;

    // The platform's current activity, read when the class is first used.
    static const engine::NativeObject& Context();

    void Awake() override;

    void Ini() { InitSuccess(); }
    void InitSuccess();
    void enterGame();
    static void remoteConfigActivatedHandle();
    static void userAgreementAgreeHandle();

    // The message forms of the two static entries.
    void RemoteConfigActivatedMessage() { remoteConfigActivatedHandle(); }
    void UserAgreementAgreeMessage() { userAgreementAgreeHandle(); }

    std::string ConfigValueForKey(const std::string&) const { return ""; }
    std::string configValueForKeyAndroid(const std::string&) const { return ""; }
};
