/*
 * Gives the game its calls into the ad and analytics layers and reduces ad statuses to plain
 * callbacks. An interstitial must first pass KelvixInterstitialTimer. A rewarded video is not
 * paced, but its closing restarts the same timer, so both kinds delay the next interstitial.
 */
#include "sdk/KelvixSDKManager.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "platform/LocalNotificationManager.h"
#include "sdk/KelvixAdManager.h"
#include "sdk/KelvixAnalyticsCalls.h"
#include "sdk/KelvixInterstitialTimer.h"
#include "sdk/KelvixLogicManager.h"
#include "sdk/KelvixUtilsInner.h"
#include "sdk/StaticOnlineParams.h"
#include "sdk/analytics/KelvixAnalyticsManager.h"

using engine::Log;

// The callback means that the game may go on, not that an ad was shown: it is called after a
// refusal, a failure or a close. After a refusal it runs before this method returns.
void KelvixSDKManager::PlayInterstitialAd(const std::string& adPos, std::function<void()> callback,
                                          IVType ivType) {
    // CanShow records the opportunity while answering, so a second call here would count it twice.
    if (!KelvixInterstitialTimer::Instance()->CanShow(ivType)) {
        Log::Info("time too short, can't show iv");
        if (callback) callback();
        return;
    }
    Log::Info("PlayInterstitialAd");
    KelvixAdManager::Instance()->ShowInterstitial(
        [callback](KelvixIntersitialStatus status) {
            if (status == KelvixIntersitialStatus::FAIL) {
                Log::Info("iv show fail");
                if (callback) callback();
            } else if (status == KelvixIntersitialStatus::CLOSE) {
                Log::Info("close iv");
                if (callback) callback();
                // Not done on FAIL, so a failed interstitial leaves the minimum time running from
                // the last closed ad.
                KelvixInterstitialTimer::Instance()->StartTimer();
            }
        },
        adPos);
}

// When no video is ready, ShowVideo reports FAIL before it returns, so rewardFailedCallback can
// run inside this call. The failure arrives through the status, which is why the bool answer is
// not used.
void KelvixSDKManager::PlayRewardAd(const std::string& adsKey, std::function<void()> rewardSuccCallback,
                                    std::function<void()> rewardFailedCallback) {
    Log::Info("PlayRewardAd -----  adsKey:" + adsKey);
    KelvixAdManager::Instance()->ShowVideo(
        [rewardSuccCallback, rewardFailedCallback](KelvixVideoStatus status) {
            Log::Info(std::string("_status : ") + ToString(status));
            switch (status) {
                case KelvixVideoStatus::FAIL:
                case KelvixVideoStatus::CANCEL:
                    Log::Info("RV not get reward");
                    if (rewardFailedCallback) rewardFailedCallback();
                    break;
                case KelvixVideoStatus::SUCCESS:
                    Log::Info("RV get reward");
                    if (rewardSuccCallback) rewardSuccCallback();
                    break;
                case KelvixVideoStatus::CLOSE:
                    // Settles no reward: the adapter sends SUCCESS or CANCEL right after CLOSE,
                    // and calling a reward callback here as well would answer the caller twice.
                    KelvixInterstitialTimer::Instance()->StartTimer();
                    break;
                case KelvixVideoStatus::SHOW:
                    break;
            }
        },
        KelvixVideoPlace(adsKey, adsKey, adsKey));
}

bool KelvixSDKManager::IsReadyRewardAd() { return KelvixAdManager::Instance()->IsReadyVideo(); }

void KelvixSDKManager::ShowOrHideBanner(bool canShowBanner) {
    if (canShowBanner) {
        Log::Info("这个场景要显示banner");
        // Set before the manager is called, so that the reload runs with the new value; the hide
        // branch keeps the same order.
        KelvixAdManager::isCurrCanShowBanner = true;
        KelvixAdManager::Instance()->ForceReloadBanner();
    } else {
        Log::Info("这个场景要隐藏banner");
        KelvixAdManager::isCurrCanShowBanner = false;
        KelvixAdManager::Instance()->HideBanner(true);
    }
}

void KelvixSDKManager::initAdsSDK() { KelvixAdManager::Instance()->Init(); }

void KelvixSDKManager::initAnalytics() {
    KelvixLogicManager::Instance()->Init();
    // The start-up steps are handed over as functions and none of them runs on this line.
    // Designated initialisers must follow the declaration order of the struct's fields, so a new
    // step has to be placed accordingly.
    KelvixAnalyticsManager::Instance()->Init({
        .onlineParamsInitData = [] { StaticOnlineParams::InitData(); },
        .onlineParamsInit = [] { StaticOnlineParams::Init(); },
        .parseGameOnlineConfig = [] { StaticOnlineParams::parseGameOnlineConfig(); },
        .check2DaysLogin = [] { KelvixUtilsInner::Instance()->Check2DaysLogin(); },
        .saveFirstLoginTime = [] { KelvixUtilsInner::Instance()->SaveFirstLoginTime(); },
    });
    LocalNotificationManager::Instance()->Init();
}

void KelvixSDKManager::LogEventByUmeng(const std::string& eventSort) {
    KelvixAnalyticsCalls::Umeng(eventSort);
}

void KelvixSDKManager::LogEventByUmeng(const std::string& eventSort, const std::string& key,
                                       const std::string& value) {
    KelvixAnalyticsCalls::Umeng(eventSort, key, value);
}

void KelvixSDKManager::LogEventByTenjin(const std::string& eventName, const std::string& str) {
    KelvixAnalyticsCalls::TenjinEvent(eventName, str);
}

RADISH_COMPONENT(KelvixSDKManager, engine::Component) {}
