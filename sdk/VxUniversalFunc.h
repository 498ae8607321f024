#pragma once
// The table of advertising event hooks where the ad layer's native callback receivers and the
// SDK adapter meet: a receiver invokes a hook when its native event arrives (nothing happens
// when the hook is empty); the adapter attaches its handlers. Each world has its own table.
#include <string>

#include "engine/core/World.h"
#include "util/Multicast.h"

struct VxUniversalFunc : engine::WorldSystem {
    using Hook = Multicast<>;

    // The current world's table.
    static VxUniversalFunc& Current() { return engine::World::Current().System<VxUniversalFunc>(); }

    Hook onSetBannerListener_onAdLoaded;
    Hook onSetBannerListener_onAdFailedToLoad;
    Hook onSetBannerListener_onShowSuccess;
    Hook onSetBannerListener_onClick;
    Hook onSetBannerListener_onAdClosed;

    Hook onSetInterstitialListener_onAdLoaded;
    Hook onSetInterstitialListener_onAdFailedToLoad;
    Hook onSetInterstitialListener_onShowSuccess;
    Hook onSetInterstitialListener_onShowFailed;
    Hook onSetInterstitialListener_onAdClosed;
    Hook onSetInterstitialListener_onClick;
    Hook onSetIntersititalAdsEndPlaying;
    Hook onSetInterstitialListener_onFailedToPlay;
    Hook onSetInterstitialListener_onStartPlayVideo;
    Hook onSetInterstitialListener_onEndPlaying;

    Hook onSetNativeListener_onAdLoaded;
    Hook onSetNativeListener_onAdFailedToLoad;
    Hook onSetNativeListener_onClick;
    Hook onSetNativeListener_onShowSuccess;

    Hook onSetRewardListener_onRewardedVideoAdLoaded;
    Hook onSetRewardListener_onRewardedVideoAdFailedToLoad;
    Hook onSetRewardListener_onRewardedVideoStarted;
    // The argument is the native rewarded flag as text ("True" when the reward was earned).
    Multicast<const std::string&> onSetRewardListener_onRewardedVideoAdClosed;
    Hook onSetRewardListener_onRewardedVideoClickAd;
    Hook onSetRewardListener_onRewardedVideoAdEnd;
    Hook onSetRewardListener_onRewardedVideoAdPlayFail;
    Hook onSetRewardListener_onRewarded;

    Hook onSetSplashListener_onAdLoaded;
    Hook onSetSplashListener_onAdLoadFail;
    Hook onSetSplashListener_onAdDidShow;
    Hook onSetSplashListener_onAdDidClick;
    Hook onSetSplashListener_onAdDidClose;

    Hook onSetNativeBannerListener_onAdLoaded;
    Hook onSetNativeBannerListener_onAdLoadFail;
};
