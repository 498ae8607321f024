#pragma once
// The table of advertising event hooks where the ad layer's native callback receivers and the
// SDK adapter meet: a receiver invokes a hook when its native event arrives (nothing happens
// when the hook is empty); the adapter attaches its handlers.
#include <string>

#include "util/Multicast.h"

struct VxUniversalFunc {
    using Hook = Multicast<>;

    static inline Hook onSetBannerListener_onAdLoaded;
    static inline Hook onSetBannerListener_onAdFailedToLoad;
    static inline Hook onSetBannerListener_onShowSuccess;
    static inline Hook onSetBannerListener_onClick;
    static inline Hook onSetBannerListener_onAdClosed;

    static inline Hook onSetInterstitialListener_onAdLoaded;
    static inline Hook onSetInterstitialListener_onAdFailedToLoad;
    static inline Hook onSetInterstitialListener_onShowSuccess;
    static inline Hook onSetInterstitialListener_onShowFailed;
    static inline Hook onSetInterstitialListener_onAdClosed;
    static inline Hook onSetInterstitialListener_onClick;
    static inline Hook onSetIntersititalAdsEndPlaying;
    static inline Hook onSetInterstitialListener_onFailedToPlay;
    static inline Hook onSetInterstitialListener_onStartPlayVideo;
    static inline Hook onSetInterstitialListener_onEndPlaying;

    static inline Hook onSetNativeListener_onAdLoaded;
    static inline Hook onSetNativeListener_onAdFailedToLoad;
    static inline Hook onSetNativeListener_onClick;
    static inline Hook onSetNativeListener_onShowSuccess;

    static inline Hook onSetRewardListener_onRewardedVideoAdLoaded;
    static inline Hook onSetRewardListener_onRewardedVideoAdFailedToLoad;
    static inline Hook onSetRewardListener_onRewardedVideoStarted;
    // The argument is the native rewarded flag as text ("True" when the reward was earned).
    static inline Multicast<const std::string&> onSetRewardListener_onRewardedVideoAdClosed;
    static inline Hook onSetRewardListener_onRewardedVideoClickAd;
    static inline Hook onSetRewardListener_onRewardedVideoAdEnd;
    static inline Hook onSetRewardListener_onRewardedVideoAdPlayFail;
    static inline Hook onSetRewardListener_onRewarded;

    static inline Hook onSetSplashListener_onAdLoaded;
    static inline Hook onSetSplashListener_onAdLoadFail;
    static inline Hook onSetSplashListener_onAdDidShow;
    static inline Hook onSetSplashListener_onAdDidClick;
    static inline Hook onSetSplashListener_onAdDidClose;

    static inline Hook onSetNativeBannerListener_onAdLoaded;
    static inline Hook onSetNativeBannerListener_onAdLoadFail;
};
