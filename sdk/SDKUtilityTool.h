#pragma once
// The game's entry to the SDK layer: advertising (its ad gate calls these) and, inherited from
// the analytics layer, the stage and reward-button events.
#include <functional>
#include <string>

#include "sdk/analytics/SDKUtilityToolAnalytics.h"

class SDKUtilityTool : public SDKUtilityToolAnalytics {
public:
    // An IV1 interstitial, paced; `callback` runs once when the opportunity is over.
    static void PlayInterstitialAd(const std::string& adPos, std::function<void()> callback);
    // With the testers' "NoAD" switch on, the reward comes at once without an ad.
    static void PlayRewardAd(const std::string& posInfo, std::function<void()> rewardSuccCallback,
                             std::function<void()> rewardFailedCallback);
    static bool IsReadyRewardAd();
};
