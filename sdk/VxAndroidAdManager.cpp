/*
 * Carries advertising traffic between the game and the publisher's Android class in both
 * directions. Requests go out through Call and AskBool as static calls on the class name that
 * Awake stores, so Awake has to run before the first request. Answers come back as messages
 * addressed by method name, and each receiver fires the matching hook of the current
 * VxUniversalFunc. When a load or show request for a rewarded video or an interstitial throws, the
 * manager calls its own failure receiver, so listeners learn of it through the same hook as a
 * failure reported by the publisher.
 */
#include "sdk/VxAndroidAdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/host/PublisherClasses.h"
#include "sdk/VxUniversalFunc.h"
#include "util/KeptInstance.h"

namespace {

// Looked up at each use instead of being stored, so a message reaches the hooks that are current
// when it arrives.
VxUniversalFunc& Hooks() { return VxUniversalFunc::Current(); }

}  // namespace

// Makes the manager on first demand and returns the kept one afterwards. If the kept reference has
// become empty, the next call builds a new object.
VxAndroidAdManager* VxAndroidAdManager::Instance() {
    engine::Ref<VxAndroidAdManager>& kept = KeptInstance<VxAndroidAdManager>::Current();
    if (kept) return kept.get();
    // Messages find their receiver by object name, so the object is created under a fixed one.
    engine::GameObject* go = engine::GameObject::Create(kObjectName);
    auto* manager = go->AddComponent<VxAndroidAdManager>();
    // Keeps the object across scene changes, since an answer may arrive after the scene that made
    // the request has been left.
    engine::DontDestroyOnLoad(go);
    kept = manager;
    return manager;
}

// Both values are read once here and reused by the requests below.
void VxAndroidAdManager::Awake() {
    managerClass_ = engine::PublisherClasses::kSdkManager;
    activity_ = engine::NativeBridge::CurrentActivity();
}

// Exceptions from the bridge end here. True means that the static call returned, not that an
// advertisement was loaded or shown; that outcome arrives later as a message. False lets the
// caller raise the matching failure.
bool VxAndroidAdManager::Call(const char* method, const engine::NativeArgs& args) {
    try {
        engine::NativeBridge::CallStatic(managerClass_, method, args);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("VxAndroidAdManager: ") + method + " failed: " + e.what());
        return false;
    }
}

// A call that throws is logged and reads as "not ready", the same answer as for an advertisement
// that is not cached.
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

// The id is unused, as in the other load, ready and show requests. If the call throws, the failure
// hook fires before LoadVideo returns, so listeners must be registered before the request is made.
void VxAndroidAdManager::LoadVideo(const std::string&) {
    if (!Call("preloadRewardAd", {activity_})) VxVideoAdLoadFail();
}

bool VxAndroidAdManager::IsReadyVideo(const std::string&) { return AskBool("isRewardVideoCached"); }

// Raises the play failure, not the load failure, so that code waiting for the video's end gets an
// answer.
void VxAndroidAdManager::ShowVideo(const std::string&) {
    if (!Call("showRewardVideo", {activity_})) VxVideoAdPlayFail();
}

void VxAndroidAdManager::Loadinterstitial(const std::string&) {
    if (!Call("preLoadInteraction", {activity_})) VxInterstitialAdLoadFail();
}

bool VxAndroidAdManager::IsReadyinterstitial(const std::string&) { return AskBool("interactionCached"); }

// Mirrors ShowVideo for interstitials: a call that throws fires the show-failed hook immediately.
void VxAndroidAdManager::Showinterstitial(const std::string&) {
    if (!Call("showInteractionVideoAd", {activity_})) VxInterstitialAdsShowFail();
}

// The first two floats are dropped, and the publisher receives just the activity and the size. A
// failure here is logged without firing a native hook.
void VxAndroidAdManager::ShowNative(float, float, float width, float height) {
    Call("showNativeAd", {activity_, width, height});
}

// This receiver and those after it hold no state and pass the event on. The publisher triggers
// them by name; four of the failure receivers are also called directly by the requests above.
void VxAndroidAdManager::VxInterstitialAdLoad() { Hooks().onSetInterstitialListener_onAdLoaded.Invoke(); }
void VxAndroidAdManager::VxInterstitialAdLoadFail() {
    Hooks().onSetInterstitialListener_onAdFailedToLoad.Invoke();
}
void VxAndroidAdManager::VxInterstitialAdShow() { Hooks().onSetInterstitialListener_onShowSuccess.Invoke(); }
// Reached by a message or from Showinterstitial when its call throws. Listeners that care about
// every failure also need the separate failed-to-play hook below.
void VxAndroidAdManager::VxInterstitialAdsShowFail() {
    Hooks().onSetInterstitialListener_onShowFailed.Invoke();
}
void VxAndroidAdManager::VxInterstitialAdClose() { Hooks().onSetInterstitialListener_onAdClosed.Invoke(); }
void VxAndroidAdManager::VxInterstitialAdClick() { Hooks().onSetInterstitialListener_onClick.Invoke(); }
void VxAndroidAdManager::VxInterstitialAdsEndPlaying() {
    Hooks().onSetInterstitialListener_onEndPlaying.Invoke();
}
void VxAndroidAdManager::VxInterstitialAdFailedToPlay() {
    Hooks().onSetInterstitialListener_onFailedToPlay.Invoke();
}
void VxAndroidAdManager::VxInterstitialAdsStartPlayVideo() {
    Hooks().onSetInterstitialListener_onStartPlayVideo.Invoke();
}
void VxAndroidAdManager::VxVideoAdLoaded() { Hooks().onSetRewardListener_onRewardedVideoAdLoaded.Invoke(); }
// Shared by the publisher's message and by LoadVideo, so a listener cannot tell from the hook
// which of the two raised it.
void VxAndroidAdManager::VxVideoAdLoadFail() {
    Hooks().onSetRewardListener_onRewardedVideoAdFailedToLoad.Invoke();
}
void VxAndroidAdManager::VxVideoAdPlayStart() { Hooks().onSetRewardListener_onRewardedVideoStarted.Invoke(); }
void VxAndroidAdManager::VxVideoAdPlayEnd() { Hooks().onSetRewardListener_onRewardedVideoAdEnd.Invoke(); }
void VxAndroidAdManager::VxVideoAdPlayFail() {
    Hooks().onSetRewardListener_onRewardedVideoAdPlayFail.Invoke();
}

// The one receiver here with an argument. The text is logged and handed on unparsed, so its
// meaning is left to the listeners.
void VxAndroidAdManager::VxVideoAdPlayClosed(const std::string& isReward) {
    engine::Log::Info("VxVideoAdPlayClosed : " + isReward);
    Hooks().onSetRewardListener_onRewardedVideoAdClosed.Invoke(isReward);
}

void VxAndroidAdManager::VxVideoAdPlayClicked() {
    Hooks().onSetRewardListener_onRewardedVideoClickAd.Invoke();
}
// Independent of the close message and its text: nothing here pairs the two or fixes their order,
// so a listener that needs both has to combine them itself.
void VxAndroidAdManager::VxVideoAdDidRewardedSuccess() { Hooks().onSetRewardListener_onRewarded.Invoke(); }
void VxAndroidAdManager::VxBannerAdLoad() { Hooks().onSetBannerListener_onAdLoaded.Invoke(); }
void VxAndroidAdManager::VxBannerAdLoadFail() { Hooks().onSetBannerListener_onAdFailedToLoad.Invoke(); }
void VxAndroidAdManager::VxBannerAdDidShow() { Hooks().onSetBannerListener_onShowSuccess.Invoke(); }
void VxAndroidAdManager::VxBannerAdDidClick() { Hooks().onSetBannerListener_onClick.Invoke(); }
// A press on the close button is reported through the banner's closed hook.
void VxAndroidAdManager::VxBannerAdDidClickCloseButton() { Hooks().onSetBannerListener_onAdClosed.Invoke(); }
void VxAndroidAdManager::VxNativeAdLoadFail() { Hooks().onSetNativeListener_onAdFailedToLoad.Invoke(); }
void VxAndroidAdManager::VxNativeAdLoaded() { Hooks().onSetNativeListener_onAdLoaded.Invoke(); }
void VxAndroidAdManager::VxNativeAdDidShow() { Hooks().onSetNativeListener_onShowSuccess.Invoke(); }
void VxAndroidAdManager::VxNativeAdDidClick() { Hooks().onSetNativeListener_onClick.Invoke(); }
void VxAndroidAdManager::VxNativeBannerAdLoad() { Hooks().onSetNativeBannerListener_onAdLoaded.Invoke(); }
// The native banner has receivers for loading and load failure, but none for showing or clicking.
// Its failure hook is called onAdLoadFail, unlike the onAdFailedToLoad of the banner and native
// groups.
void VxAndroidAdManager::VxNativeBannerAdLoadFail() {
    Hooks().onSetNativeBannerListener_onAdLoadFail.Invoke();
}

// The bridge delivers the publisher's messages to "AdObject" by these names.
RADISH_COMPONENT(VxAndroidAdManager, engine::Component) {
    using M = VxAndroidAdManager;
    // Each text has to stay equal to the name the publisher sends, even if the C++ method is
    // renamed. A new receiver needs its own entry here.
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
