#pragma once
// TEST STAND-IN for the publisher's native SDK on the desktop. It is not an ad network: it
// shows no real advertisement and talks to no server.
//
// What it does: answers every static call the game makes on the classes
// "com.kelvix.ormelo.OMSDKManager" and "com.kelvixgames.KelvixActivity" (the same table on
// both) through the NativeBridge, and sends the answers back as bridge messages, a frame or
// more after the call:
//   - initSuccess: enterGame to the game object named in the settings ("__VxTools");
//   - preloadRewardAd / preLoadInteraction: after loadDelay seconds, VxVideoAdLoaded or
//     VxVideoAdLoadFail / VxInterstitialAdLoad or VxInterstitialAdLoadFail to "AdObject";
//   - isRewardVideoCached / interactionCached: whether one is loaded;
//   - showRewardVideo / showInteractionVideoAd: a test advertisement (TestAdvertisement) with
//     a countdown and a close button, then VxVideoAdPlayStart … VxVideoAdPlayEnd,
//     VxVideoAdDidRewardedSuccess, VxVideoAdPlayClosed "True" when watched to the end, or
//     VxVideoAdPlayClosed "False" when closed before; VxInterstitialAdShow …
//     VxInterstitialAdClose; VxVideoAdPlayFail / VxInterstitialAdsShowFail when none is
//     loaded, one is already showing, or the settings say shows fail;
//   - showNativeAd, preloadNativeAd, setLogEnable, initTouTiao: accepted, nothing happens.
// Fill and outcome come from TestAdSettings (test-ads.json, RADISH_TEST_ADS). Without network
// (Host::NetworkReachable) every load fails. Countdowns run on the frame clock's real,
// unscaled time, so an advertisement ends while the game's time scale is 0.
//
// What it does not do: banners and native advertisements, the SDK's own agreement and
// anti-addiction screens, remote configuration, clicks. It draws nothing itself: the render
// layer may draw CurrentAd() as a full-screen overlay and pass touches to HandlePress.
//
// It is a world system: the bridge handlers it registers when the engine loads forward each
// call to the current world's instance, so every world (every test) starts with fresh state.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/host/NativeBridge.h"
#include "engine/host/TestAdSettings.h"

namespace engine {

struct TestAdvertisement {
    enum class Kind { RewardedVideo, Interstitial };
    Kind kind = Kind::RewardedVideo;
    float totalSeconds = 0;
    float secondsLeft = 0;
    // In normalised screen coordinates: 0..1 from the bottom-left corner.
    Rect closeButton{0.84f, 0.90f, 0.12f, 0.07f};
};

class DesktopPublisherSdk : public WorldSystem {
public:
    // Reads TestAdSettings::Load() and makes sure the world delivers bridge messages.
    DesktopPublisherSdk();

    // Registers the bridge handlers of both classes (done once when the engine loads;
    // again after a test replaced them).
    static void RegisterWithBridge();

    // One static call, as the bridge hands it over. Unknown methods and wrong arguments
    // throw NativeCallError.
    NativeResult Call(const std::string& className, const std::string& method, const NativeArgs& args);

    void Animate(float dt, float unscaledDt) override;

    const TestAdSettings& settings() const { return settings_; }
    void SetSettings(TestAdSettings s) { settings_ = std::move(s); }

    bool RewardedVideoLoaded() const { return videoLoaded_; }
    bool InterstitialLoaded() const { return interstitialLoaded_; }
    // The advertisement on screen, if any.
    const std::optional<TestAdvertisement>& CurrentAd() const { return ad_; }
    // Closes the advertisement on screen now; before its countdown ends, without reward.
    bool PressClose();
    // A touch at a normalised screen point while an advertisement shows: the close button
    // closes it. Answers whether the advertisement took the touch (any touch, while showing).
    bool HandlePress(Vector2 normalizedPoint);

private:
    struct Pending {
        double due;
        long long afterFrame;
        std::function<void()> fire;
        bool adStart = false;  // the start message of the advertisement on screen
    };
    void After(float seconds, std::function<void()> fire, bool adStart = false);
    void ToGame(const std::string& method, const std::string& text = "");
    void ToAds(const std::string& method, const std::string& text = "");
    void Preload(bool video);
    void Show(bool video);
    void Close(bool watchedToTheEnd);

    TestAdSettings settings_;
    double clock_ = 0;  // unscaled seconds seen by this system
    long long frame_ = 0;
    std::vector<Pending> pending_;
    bool videoLoaded_ = false, interstitialLoaded_ = false;
    std::optional<TestAdvertisement> ad_;
    long long adShownFrame_ = 0;
    float adElapsed_ = 0;
};

}  // namespace engine
