#include "sdk/VxAndroidAdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/host/PublisherClasses.h"
#include "sdk/VxUniversalFunc.h"

using F = VxUniversalFunc;

VxAndroidAdManager* VxAndroidAdManager::Instance() {
    if (auto* kept = s_instance.get()) return kept;
    engine::GameObject* go = engine::GameObject::Create(kObjectName);
    auto* manager = go->AddComponent<VxAndroidAdManager>();
    engine::DontDestroyOnLoad(go);
    s_instance = manager;
    return manager;
}

void VxAndroidAdManager::Awake() {
    managerClass_ = engine::PublisherClasses::kSdkManager;
    activity_ = engine::NativeBridge::CurrentActivity();
}

bool VxAndroidAdManager::Call(const char* method, const engine::NativeArgs& args) {
    try {
        engine::NativeBridge::CallStatic(managerClass_, method, args);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("VxAndroidAdManager: ") + method + " failed: " + e.what());
        return false;
    }
}

bool VxAndroidAdManager::AskBool(const char* method) {
    try {
        return engine::NativeBridge::CallStaticBool(managerClass_, method);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("VxAndroidAdManager: ") + method + " failed: " + e.what());
        return false;
    }
}

// The SDK is set up by the platform itself on Android; the ids are not passed down.
void VxAndroidAdManager::InitSDK(const std::string&, const std::string&) {}

void VxAndroidAdManager::LoadVideo(const std::string&) {
    if (!Call("preloadRewardAd", {activity_})) VxVideoAdLoadFail();
}

bool VxAndroidAdManager::IsReadyVideo(const std::string&) { return AskBool("isRewardVideoCached"); }

void VxAndroidAdManager::ShowVideo(const std::string&) {
    if (!Call("showRewardVideo", {activity_})) VxVideoAdPlayFail();
}

void VxAndroidAdManager::Loadinterstitial(const std::string&) {
    if (!Call("preLoadInteraction", {activity_})) VxInterstitialAdLoadFail();
}

bool VxAndroidAdManager::IsReadyinterstitial(const std::string&) { return AskBool("interactionCached"); }

void VxAndroidAdManager::Showinterstitial(const std::string&) {
    if (!Call("showInteractionVideoAd", {activity_})) VxInterstitialAdsShowFail();
}

void VxAndroidAdManager::ShowNative(float, float, float width, float height) {
    Call("showNativeAd", {activity_, width, height});
}

void VxAndroidAdManager::VxInterstitialAdLoad() { F::onSetInterstitialListener_onAdLoaded.Invoke(); }
void VxAndroidAdManager::VxInterstitialAdLoadFail() { F::onSetInterstitialListener_onAdFailedToLoad.Invoke(); }
void VxAndroidAdManager::VxInterstitialAdShow() { F::onSetInterstitialListener_onShowSuccess.Invoke(); }
void VxAndroidAdManager::VxInterstitialAdsShowFail() { F::onSetInterstitialListener_onShowFailed.Invoke(); }
void VxAndroidAdManager::VxInterstitialAdClose() { F::onSetInterstitialListener_onAdClosed.Invoke(); }
void VxAndroidAdManager::VxInterstitialAdClick() { F::onSetInterstitialListener_onClick.Invoke(); }
void VxAndroidAdManager::VxInterstitialAdsEndPlaying() { F::onSetInterstitialListener_onEndPlaying.Invoke(); }
void VxAndroidAdManager::VxInterstitialAdFailedToPlay() { F::onSetInterstitialListener_onFailedToPlay.Invoke(); }
void VxAndroidAdManager::VxInterstitialAdsStartPlayVideo() { F::onSetInterstitialListener_onStartPlayVideo.Invoke(); }
void VxAndroidAdManager::VxVideoAdLoaded() { F::onSetRewardListener_onRewardedVideoAdLoaded.Invoke(); }
void VxAndroidAdManager::VxVideoAdLoadFail() { F::onSetRewardListener_onRewardedVideoAdFailedToLoad.Invoke(); }
void VxAndroidAdManager::VxVideoAdPlayStart() { F::onSetRewardListener_onRewardedVideoStarted.Invoke(); }
void VxAndroidAdManager::VxVideoAdPlayEnd() { F::onSetRewardListener_onRewardedVideoAdEnd.Invoke(); }
void VxAndroidAdManager::VxVideoAdPlayFail() { F::onSetRewardListener_onRewardedVideoAdPlayFail.Invoke(); }

void VxAndroidAdManager::VxVideoAdPlayClosed(const std::string& isReward) {
    engine::Log::Info("VxVideoAdPlayClosed : " + isReward);
    F::onSetRewardListener_onRewardedVideoAdClosed.Invoke(isReward);
}

void VxAndroidAdManager::VxVideoAdPlayClicked() { F::onSetRewardListener_onRewardedVideoClickAd.Invoke(); }
void VxAndroidAdManager::VxVideoAdDidRewardedSuccess() { F::onSetRewardListener_onRewarded.Invoke(); }
void VxAndroidAdManager::VxBannerAdLoad() { F::onSetBannerListener_onAdLoaded.Invoke(); }
void VxAndroidAdManager::VxBannerAdLoadFail() { F::onSetBannerListener_onAdFailedToLoad.Invoke(); }
void VxAndroidAdManager::VxBannerAdDidShow() { F::onSetBannerListener_onShowSuccess.Invoke(); }
void VxAndroidAdManager::VxBannerAdDidClick() { F::onSetBannerListener_onClick.Invoke(); }
void VxAndroidAdManager::VxBannerAdDidClickCloseButton() { F::onSetBannerListener_onAdClosed.Invoke(); }
void VxAndroidAdManager::VxNativeAdLoadFail() { F::onSetNativeListener_onAdFailedToLoad.Invoke(); }
void VxAndroidAdManager::VxNativeAdLoaded() { F::onSetNativeListener_onAdLoaded.Invoke(); }
void VxAndroidAdManager::VxNativeAdDidShow() { F::onSetNativeListener_onShowSuccess.Invoke(); }
void VxAndroidAdManager::VxNativeAdDidClick() { F::onSetNativeListener_onClick.Invoke(); }
void VxAndroidAdManager::VxNativeBannerAdLoad() { F::onSetNativeBannerListener_onAdLoaded.Invoke(); }
void VxAndroidAdManager::VxNativeBannerAdLoadFail() { F::onSetNativeBannerListener_onAdLoadFail.Invoke(); }

// The bridge delivers the publisher's messages to "AdObject" by these names.
RADISH_COMPONENT(VxAndroidAdManager, engine::Component) {
    using M = VxAndroidAdManager;
    t.Method("VxInterstitialAdLoad", &M::VxInterstitialAdLoad)
        .Method("VxInterstitialAdLoadFail", &M::VxInterstitialAdLoadFail)
        .Method("VxInterstitialAdShow", &M::VxInterstitialAdShow)
        .Method("VxInterstitialAdsShowFail", &M::VxInterstitialAdsShowFail)
        .Method("VxInterstitialAdClose", &M::VxInterstitialAdClose)
        .Method("VxInterstitialAdClick", &M::VxInterstitialAdClick)
        .Method("VxInterstitialAdsEndPlaying", &M::VxInterstitialAdsEndPlaying)
        .Method("VxInterstitialAdFailedToPlay", &M::VxInterstitialAdFailedToPlay)
        .Method("VxInterstitialAdsStartPlayVideo", &M::VxInterstitialAdsStartPlayVideo)
        .Method("VxVideoAdLoaded", &M::VxVideoAdLoaded)
        .Method("VxVideoAdLoadFail", &M::VxVideoAdLoadFail)
        .Method("VxVideoAdPlayStart", &M::VxVideoAdPlayStart)
        .Method("VxVideoAdPlayEnd", &M::VxVideoAdPlayEnd)
        .Method("VxVideoAdPlayFail", &M::VxVideoAdPlayFail)
        .Method("VxVideoAdPlayClosed", &M::VxVideoAdPlayClosed)
        .Method("VxVideoAdPlayClicked", &M::VxVideoAdPlayClicked)
        .Method("VxVideoAdDidRewardedSuccess", &M::VxVideoAdDidRewardedSuccess)
        .Method("VxBannerAdLoad", &M::VxBannerAdLoad)
        .Method("VxBannerAdLoadFail", &M::VxBannerAdLoadFail)
        .Method("VxBannerAdDidShow", &M::VxBannerAdDidShow)
        .Method("VxBannerAdDidClick", &M::VxBannerAdDidClick)
        .Method("VxBannerAdDidClickCloseButton", &M::VxBannerAdDidClickCloseButton)
        .Method("VxNativeAdLoadFail", &M::VxNativeAdLoadFail)
        .Method("VxNativeAdLoaded", &M::VxNativeAdLoaded)
        .Method("VxNativeAdDidShow", &M::VxNativeAdDidShow)
        .Method("VxNativeAdDidClick", &M::VxNativeAdDidClick)
        .Method("VxNativeBannerAdLoad", &M::VxNativeBannerAdLoad)
        .Method("VxNativeBannerAdLoadFail", &M::VxNativeBannerAdLoadFail);
}
