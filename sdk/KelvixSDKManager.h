#pragma once
// The front door of the SDK layer: rewarded videos for a placement, paced interstitials,
// video readiness, the start-up of the ad layer, and forwards to the analytics events.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "sdk/base/KelvixSingletonComponent.h"

// Two independently paced interstitial kinds; the game uses IV1.
enum class IVType : int32_t { IV1 = 0, IV2 = 1, MAX = 2 };

class KelvixSDKManager : public Kelvix::GameLogic::KelvixSingletonComponent<KelvixSDKManager> {
public:
    using IVType = ::IVType;

    // `callback` runs once when the opportunity is over, whether or not an ad showed.
    void PlayInterstitialAd(const std::string& adPos, std::function<void()> callback, IVType ivType);
    // Exactly one of the two callbacks runs, unless the video neither fails nor closes.
    void PlayRewardAd(const std::string& adsKey, std::function<void()> rewardSuccCallback,
                      std::function<void()> rewardFailedCallback);
    // A false answer also requests a load.
    bool IsReadyRewardAd();
    void ShowOrHideBanner(bool canShowBanner);

    // Start-up of the ad layer (KelvixAdManager::Init), then of the analytics layer.
    void initAdsSDK();
    void initAnalytics();

    void LogEventByUmeng(const std::string& eventSort);
    void LogEventByUmeng(const std::string& eventSort, const std::string& key, const std::string& value);
    void LogEventByTenjin(const std::string& eventName, const std::string& str);
};
