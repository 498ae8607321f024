#pragma once
// The ad back end of this game: forwards each operation to the platform ad manager
// (VxAndroidAdManager) and turns the platform's events (VxUniversalFunc hooks) into the
// stored callback of the latest request of each kind. One request in flight per kind: a new
// Load or Show replaces the callback of its kind; callbacks are never cleared. One adapter per
// world, attached to that world's hooks.
#include <vector>

#include "engine/core/World.h"
#include "sdk/IKelvixAdInterface.h"

class KelvixSDKAdapter : public IKelvixAdInterface, public engine::WorldSystem {
public:
    static KelvixSDKAdapter* Instance();

    // Attaches the handlers (once: a second Init replaces the first set) and starts the SDK.
    void Init() override;
    void LoadBanner(LoadCallback callback) override;
    void LoadInterstitial(LoadCallback callback) override;
    void LoadVideo(LoadCallback callback) override;
    void LoadNative(LoadCallback callback) override;
    void ShowVideo(VideoCallback callback) override;
    void ShowIntersitial(IntersitialCallback callback) override;
    void ShowBanner() override;
    void ShowNative(float x, float y, float width, float height) override;
    void RemoveBanner(bool clean) override;
    void RemoveNative(bool) override {}
    bool IsReadyVideo() override;
    bool IsReadyIntersitial() override;
    bool IsReadyBanner() override { return m_bannerLoaded; }
    bool IsReadyNative() override;

    // Attached to nothing; kept for a platform that reports its start-up.
    void initSuccess();
    void initFail();

    bool m_bannerHasShowed = false;
    bool m_bannerLoaded = false;

private:
    void DetachHandlers();

    LoadCallback m_bannerLoadCallback, m_intersitialLoadCallback, m_videoLoadCallback, m_nativeLoadCallback;
    VideoCallback m_videoShowCallback;
    IntersitialCallback m_intersitialShowCallback;
    std::vector<std::function<void()>> detach_;
};
