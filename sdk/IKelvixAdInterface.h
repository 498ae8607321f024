#pragma once
// What the ad manager needs from an ad back end: load, readiness and show per ad kind, with
// the outcome coming back through the callback of the latest request of that kind.
#include <functional>

#include "sdk/KelvixIntersitialStatus.h"
#include "sdk/KelvixVideoStatus.h"

class IKelvixAdInterface {
public:
    using LoadCallback = std::function<void(bool)>;
    using VideoCallback = std::function<void(KelvixVideoStatus)>;
    using IntersitialCallback = std::function<void(KelvixIntersitialStatus)>;

    virtual ~IKelvixAdInterface() = default;
    virtual void Init() = 0;
    virtual void LoadBanner(LoadCallback callback) = 0;
    virtual void LoadInterstitial(LoadCallback callback) = 0;
    virtual void LoadVideo(LoadCallback callback) = 0;
    virtual void LoadNative(LoadCallback callback) = 0;
    virtual void ShowVideo(VideoCallback callback) = 0;
    virtual void ShowIntersitial(IntersitialCallback callback) = 0;
    virtual void ShowBanner() = 0;
    virtual void ShowNative(float x, float y, float width, float height) = 0;
    virtual void RemoveBanner(bool clean) = 0;
    virtual void RemoveNative(bool clean) = 0;
    virtual bool IsReadyVideo() = 0;
    virtual bool IsReadyIntersitial() = 0;
    virtual bool IsReadyBanner() = 0;
    virtual bool IsReadyNative() = 0;
};
