#pragma once
// Owns the game's rewarded videos and interstitials: preloads them after start-up, answers
// whether one is ready, shows one on request, reports the outcome to the caller, sends the ad
// events, and requests the next ad. It reaches the SDK only through IKelvixAdInterface.
// Banner and native operations exist but show nothing.
#include <functional>
#include <string>

#include "sdk/IKelvixAdInterface.h"
#include "sdk/KelvixVideoPlace.h"
#include "sdk/base/KelvixSingletonComponent.h"

class KelvixAdManager : public Kelvix::GameLogic::KelvixSingletonComponent<KelvixAdManager> {
public:
    static constexpr int RETRY_TIMES_COUNT = 3;

    int m_bannerRetryTimes = RETRY_TIMES_COUNT;
    int m_intersRetryTimes = RETRY_TIMES_COUNT;
    int m_videoRetryTimes = RETRY_TIMES_COUNT;
    int m_nativeRetryTimes = RETRY_TIMES_COUNT;
    bool m_initialized = false;
    float NativeWidth = 0;
    float NativeHeight = 0;
    IKelvixAdInterface* kelvixAds = nullptr;
    static inline bool isCurrCanShowBanner = true;

    // Once, at start-up: the adapter, then the preload sequence (video, 2 s, interstitial, 2 s).
    void Init();

    // Answers whether the show request went to the SDK; when none is ready the callback hears
    // FAIL before this returns.
    bool ShowVideo(std::function<void(KelvixVideoStatus)> callback, const KelvixVideoPlace& videoPlace);
    // A false answer also requests a load.
    bool IsReadyVideo();
    // The callback hears FAIL or CLOSE, never SHOW.
    void ShowInterstitial(std::function<void(KelvixIntersitialStatus)> callback,
                          const std::string& extraParam);
    bool IsReadyIntersitial();

    void LoadVideo();
    void LoadInterstitial();
    void ReloadVideo();
    void ReloadInterstitial();
    void ReloadNative();

    // Counts an ad shown on a first-day launch; answers whether the new-user count is reached.
    bool IncreateVideoAndIntersitialShowCount(bool video);
    void CheckIn24UploadToConversionValue();

    void ShowBanner() {}
    void ReLoadBanner() {}
    void LoadNative() {}
    void LoadBanner();
    void ForceReloadBanner();
    void HideBanner(bool clean);
    bool IsReadyBanner();
    bool IsReadyNative();
    void HideNative(bool clean);
    bool ShowNative(float x, float y, float width, float height);
    void SetNativeBoundsFist(float width, float height);

private:
    bool HasAdapter() const;
    void OnVideoStatus(KelvixVideoStatus status, const std::function<void(KelvixVideoStatus)>& callback,
                       const std::string& place);
    void OnIntersitialStatus(KelvixIntersitialStatus status,
                             const std::function<void(KelvixIntersitialStatus)>& callback,
                             const std::string& place);
};
