/*
 * Joins requests that carry a callback to platform events that do not know the request. Init
 * attaches the handlers and then starts the SDK; a later Load or Show stores its callback, and the
 * matching event calls whichever callback is stored for that kind at that moment. Init has to come
 * before the first request, since without the handlers no event would reach a callback.
 */
#include "sdk/KelvixSDKAdapter.h"

#include <string>

#include "engine/core/Log.h"
#include "sdk/StaticStringsKey.h"
#include "sdk/VxAndroidAdManager.h"
#include "sdk/VxUniversalFunc.h"

using engine::Log;

namespace {

VxAndroidAdManager* Platform() { return VxAndroidAdManager::Instance(); }

// An event may arrive before a request of its kind has stored a callback, and calling an empty
// std::function would throw std::bad_function_call.
template <class Fn, class... Args>
void CallIfSet(const Fn& fn, Args... args) {
    if (fn) fn(args...);
}

}  // namespace

KelvixSDKAdapter* KelvixSDKAdapter::Instance() {
    return &engine::World::Current().System<KelvixSDKAdapter>();
}

void KelvixSDKAdapter::DetachHandlers() {
    for (auto& detach : detach_) detach();
    detach_.clear();
}

void KelvixSDKAdapter::Init() {
    Log::Info("[KelvixSDKAdapter] init android");
    // Without this, a second Init would leave two handlers on each hook, and one event would call
    // the stored callback twice.
    DetachHandlers();
    VxUniversalFunc& hooks = VxUniversalFunc::Current();
    // Attaches a handler and records its undo in one step, so whatever is attached through it is
    // also removed by DetachHandlers. The undo holds a reference to the hook, which must still
    // exist when the undo runs.
    auto on = [this](auto& hook, auto handler) {
        auto token = hook.Attach(std::move(handler));
        detach_.push_back([&hook, token] { hook.Detach(token); });
    };

    on(hooks.onSetInterstitialListener_onAdLoaded, [this] { CallIfSet(m_intersitialLoadCallback, true); });
    on(hooks.onSetInterstitialListener_onAdFailedToLoad,
       [this] { CallIfSet(m_intersitialLoadCallback, false); });
    on(hooks.onSetInterstitialListener_onShowSuccess, [this] {
        Log::Info("[KelvixSDKAdapter]: Interstitial ad show.");
        CallIfSet(m_intersitialShowCallback, KelvixIntersitialStatus::SHOW);
    });
    on(hooks.onSetInterstitialListener_onAdClosed, [this] {
        Log::Info("[KelvixSDKAdapter]: Interstitial ad close.");
        CallIfSet(m_intersitialShowCallback, KelvixIntersitialStatus::CLOSE);
    });
    on(hooks.onSetInterstitialListener_onShowFailed,
       [this] { CallIfSet(m_intersitialShowCallback, KelvixIntersitialStatus::FAIL); });

    on(hooks.onSetRewardListener_onRewardedVideoAdLoaded, [this] { CallIfSet(m_videoLoadCallback, true); });
    on(hooks.onSetRewardListener_onRewardedVideoAdFailedToLoad,
       [this] { CallIfSet(m_videoLoadCallback, false); });
    on(hooks.onSetRewardListener_onRewardedVideoStarted,
       [this] { CallIfSet(m_videoShowCallback, KelvixVideoStatus::SHOW); });
    on(hooks.onSetRewardListener_onRewardedVideoAdPlayFail,
       [this] { CallIfSet(m_videoShowCallback, KelvixVideoStatus::FAIL); });
    on(hooks.onSetRewardListener_onRewardedVideoAdClosed, [this](const std::string& isReward) {
        Log::Info("[KelvixSDKAdapter]: reward ad close, isReward : " + isReward);
        // Copied: the close status may start a new show that replaces the stored callback.
        VideoCallback callback = m_videoShowCallback;
        CallIfSet(callback, KelvixVideoStatus::CLOSE);
        // A closed video gives two statuses, CLOSE and then the reward result. Only the exact text
        // "True" gives SUCCESS; "true" or "1" gives CANCEL.
        CallIfSet(callback, isReward == "True" ? KelvixVideoStatus::SUCCESS : KelvixVideoStatus::CANCEL);
    });

    // Shared by the banner and native banner hooks, so either kind makes IsReadyBanner answer
    // true; a later failed load does not set the flag back.
    auto bannerLoaded = [this] {
        CallIfSet(m_bannerLoadCallback, true);
        m_bannerLoaded = true;
    };
    on(hooks.onSetBannerListener_onAdLoaded, bannerLoaded);
    on(hooks.onSetNativeBannerListener_onAdLoaded, bannerLoaded);
    on(hooks.onSetBannerListener_onAdFailedToLoad, [this] { CallIfSet(m_bannerLoadCallback, false); });
    on(hooks.onSetNativeBannerListener_onAdLoadFail, [this] {
        Log::Info("[KelvixSDKAdapter] onNativeBannerAdLoadFail.");
        CallIfSet(m_bannerLoadCallback, false);
    });
    on(hooks.onSetNativeListener_onAdLoaded, [this] {
        Log::Info("[KelvixSDKAdapter] onNativeAdLoaded ----");
        CallIfSet(m_nativeLoadCallback, true);
    });
    on(hooks.onSetNativeListener_onAdFailedToLoad, [this] {
        Log::Info("[KelvixSDKAdapter] onNativeAdLoadFail ----");
        CallIfSet(m_nativeLoadCallback, false);
    });

    // Comes last, so that an event raised during SDK start-up already finds its handler.
    Platform()->InitSDK(StaticStringsKey::KELVIX_SDK_APPID(), StaticStringsKey::KELVIX_SDK_APPKEY());
}

void KelvixSDKAdapter::LoadVideo(LoadCallback callback) {
    // Stored before the request, so an event raised inside the platform call reaches this callback
    // and not the previous one. The other methods that both take a callback and call the platform
    // keep this order.
    m_videoLoadCallback = std::move(callback);
    Platform()->LoadVideo(StaticStringsKey::KELVIX_SDK_REWARDID());
}

bool KelvixSDKAdapter::IsReadyVideo() {
    return Platform()->IsReadyVideo(StaticStringsKey::KELVIX_SDK_REWARDID());
}

void KelvixSDKAdapter::ShowVideo(VideoCallback callback) {
    m_videoShowCallback = std::move(callback);
    Platform()->ShowVideo(StaticStringsKey::KELVIX_SDK_REWARDID());
}

void KelvixSDKAdapter::LoadInterstitial(LoadCallback callback) {
    m_intersitialLoadCallback = std::move(callback);
    Platform()->Loadinterstitial(StaticStringsKey::KELVIX_SDK_INTERID());
}

bool KelvixSDKAdapter::IsReadyIntersitial() {
    return Platform()->IsReadyinterstitial(StaticStringsKey::KELVIX_SDK_INTERID());
}

void KelvixSDKAdapter::ShowIntersitial(IntersitialCallback callback) {
    m_intersitialShowCallback = std::move(callback);
    Platform()->Showinterstitial(StaticStringsKey::KELVIX_SDK_INTERID());
}

void KelvixSDKAdapter::ShowNative(float x, float y, float width, float height) {
    Platform()->ShowNative(x, y, width, height);
}

bool KelvixSDKAdapter::IsReadyNative() { return Platform()->IsReadNative(); }

// Only replaces the callback, which then waits for the native load hooks; no load is requested
// here.
void KelvixSDKAdapter::LoadNative(LoadCallback callback) {
    Log::Info("[KelvixSDKAdapter]  LoadNative -------");
    m_nativeLoadCallback = std::move(callback);
}

void KelvixSDKAdapter::LoadBanner(LoadCallback callback) {
    m_bannerLoadCallback = std::move(callback);
    Platform()->LoadBannerWithUnitId("");
}

void KelvixSDKAdapter::ShowBanner() {
    if (!m_bannerHasShowed) Platform()->ShowBannerWithUnitId("");
}

// The clean argument only reaches the log; the banner is hidden with either value.
void KelvixSDKAdapter::RemoveBanner(bool clean) {
    Log::Info(std::string("in KelvixSDKAdapter, RemoveBanner , _clean : ") + (clean ? "True" : "False"));
    Platform()->HideBanner();
}

void KelvixSDKAdapter::initSuccess() { Log::Info("[KelvixSDKAdapter]: sdk init succ"); }
void KelvixSDKAdapter::initFail() { Log::Info("[KelvixSDKAdapter]: sdk init Fail."); }
