#pragma once
// The Android ad manager on the object "AdObject": forwards each ad operation to a static call
// of the publisher's SDK class, and receives the SDK's messages (VxVideoAdLoaded, ...), each
// turned into the VxUniversalFunc hook of the same event. Unit ids are ignored on Android.
//
// A native call that throws (the class is missing) is logged; a failed load or show then
// raises its failure hook, so that a caller waiting for an outcome still hears one.
#include <string>

#include "engine/core/Component.h"
#include "engine/host/NativeBridge.h"

class VxAndroidAdManager : public engine::Component {
public:
    static constexpr const char* kObjectName = "AdObject";

    // Made on first access: a new "AdObject" that survives scene loads.
    static VxAndroidAdManager* Instance();

    void Awake() override;

    void InitSDK(const std::string& appId, const std::string& appKey);
    void LoadVideo(const std::string& unitId);
    bool IsReadyVideo(const std::string& unitId);
    void ShowVideo(const std::string& unitId);
    void Loadinterstitial(const std::string& unitId);
    bool IsReadyinterstitial(const std::string& unitId);
    void Showinterstitial(const std::string& unitId);
    void ShowNative(float x, float y, float width, float height);
    bool IsReadNative() { return true; }
    void LoadBannerWithUnitId(const std::string&) {}
    void ShowBannerWithUnitId(const std::string&) {}
    void HideBanner() {}

    // Receivers of the native messages.
    void VxInterstitialAdLoad();
    void VxInterstitialAdLoadFail();
    void VxInterstitialAdShow();
    void VxInterstitialAdsShowFail();
    void VxInterstitialAdClose();
    void VxInterstitialAdClick();
    void VxInterstitialAdsEndPlaying();
    void VxInterstitialAdFailedToPlay();
    void VxInterstitialAdsStartPlayVideo();
    void VxVideoAdLoaded();
    void VxVideoAdLoadFail();
    void VxVideoAdPlayStart();
    void VxVideoAdPlayEnd();
    void VxVideoAdPlayFail();
    void VxVideoAdPlayClosed(const std::string& isReward);
    void VxVideoAdPlayClicked();
    void VxVideoAdDidRewardedSuccess();
    void VxBannerAdLoad();
    void VxBannerAdLoadFail();
    void VxBannerAdDidShow();
    void VxBannerAdDidClick();
    void VxBannerAdDidClickCloseButton();
    void VxNativeAdLoadFail();
    void VxNativeAdLoaded();
    void VxNativeAdDidShow();
    void VxNativeAdDidClick();
    void VxNativeBannerAdLoad();
    void VxNativeBannerAdLoadFail();

private:
    // False when the call threw (logged).
    bool Call(const char* method, const engine::NativeArgs& args);
    bool AskBool(const char* method);

    std::string managerClass_;
    engine::NativeObject activity_;
};
