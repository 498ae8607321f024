/*
 * Answers native SDK calls by name: a call is checked against a table of names and argument
 * shapes, then returns a value at once or queues its reply. Queued replies wait in one list, which
 * the per-frame update empties as they fall due, so a game hears back in a later frame than the
 * one it called in. Preloading sets a loaded flag, showing uses it up and puts up the single
 * current advertisement, and the countdown or a press takes that down. Timing follows a clock this
 * system adds up itself from unscaled frame time.
 */
#include "engine/host/DesktopPublisherSdk.h"

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/host/PublisherClasses.h"

namespace engine {
namespace {

constexpr const char* kLog = "[DesktopPublisherSdk] ";

enum class Shape { None, Activity, Bool, ActivitySize };

struct MethodEntry {
    const char* name;
    Shape args;
};

// The lookup in Call runs before its branches, so a method handled there must also be listed here
// or it is rejected as unknown. A name listed here without a branch of its own is accepted and
// logged.
constexpr MethodEntry kMethods[] = {
    {"initSuccess", Shape::None},
    {"preloadRewardAd", Shape::Activity},
    {"isRewardVideoCached", Shape::None},
    {"showRewardVideo", Shape::Activity},
    {"preLoadInteraction", Shape::Activity},
    {"interactionCached", Shape::None},
    {"showInteractionVideoAd", Shape::Activity},
    {"showNativeAd", Shape::ActivitySize},
    {"preloadNativeAd", Shape::ActivitySize},
    {"setLogEnable", Shape::Bool},
    {"initTouTiao", Shape::Activity},
};

// The size is tested before any element is read, so a short list is refused and not indexed past
// its end. The match is on the exact variant alternative: an int where a float is expected does
// not fit. The tag's value is ignored, only its type counts.
bool Fits(Shape shape, const NativeArgs& a) {
    auto is = [&](size_t i, auto tag) { return std::holds_alternative<decltype(tag)>(a[i]); };
    switch (shape) {
        case Shape::None:
            return a.empty();
        case Shape::Activity:
            return a.size() == 1 && is(0, NativeObject{});
        case Shape::Bool:
            return a.size() == 1 && is(0, bool{});
        case Shape::ActivitySize:
            return a.size() == 3 && is(0, NativeObject{}) && is(1, float{}) && is(2, float{});
    }
    return false;
}

const char* Describe(Shape shape) {
    switch (shape) {
        case Shape::None:
            return "no arguments";
        case Shape::Activity:
            return "(activity)";
        case Shape::Bool:
            return "(bool)";
        case Shape::ActivitySize:
            return "(activity, float width, float height)";
    }
    return "";
}

}  // namespace

// The handler looks up the current world when it is called, not when it is registered, so it keeps
// working after one world replaces another. It holds its own copy of the class name for error
// texts.
void DesktopPublisherSdk::RegisterWithBridge() {
    for (const char* cls : {PublisherClasses::kSdkManager, PublisherClasses::kActivity}) {
        std::string className = cls;
        NativeBridge::RegisterClass(
            className, [className](const std::string& method, const NativeArgs& args) {
                return World::Current().System<DesktopPublisherSdk>().Call(className, method, args);
            });
    }
}

DesktopPublisherSdk::DesktopPublisherSdk() : settings_(TestAdSettings::Load()) {
    NativeBridge::Attach(World::Current());
}

// Stamps the entry with the current frame, and Animate fires it only in a higher one. A delay of 0
// asked for in frame 10 therefore fires in frame 11 at the earliest.
void DesktopPublisherSdk::After(float seconds, std::function<void()> fire, bool adStart) {
    pending_.push_back({clock_ + seconds, World::Current().time().frameCount, std::move(fire), adStart});
}

void DesktopPublisherSdk::ToGame(const std::string& method, const std::string& text) {
    NativeBridge::SendMessage(settings_.gameObjectName, method, text);
}

void DesktopPublisherSdk::ToAds(const std::string& method, const std::string& text) {
    NativeBridge::SendMessage(settings_.adObjectName, method, text);
}

NativeResult DesktopPublisherSdk::Call(const std::string& className, const std::string& method,
                                       const NativeArgs& args) {
    const MethodEntry* entry = nullptr;
    for (const MethodEntry& m : kMethods)
        if (method == m.name) entry = &m;
    if (!entry) throw NativeCallError(std::string(kLog) + "no method " + method + " on " + className);
    if (!Fits(entry->args, args))
        throw NativeCallError(std::string(kLog) + className + "." + method + " takes " +
                              Describe(entry->args) + ", got " + DescribeNativeArgs(args));

    if (method == "initSuccess") {
        Log::Info(std::string(kLog) + "game started, app " + settings_.appId);
        After(0, [this] { ToGame("enterGame"); });
    } else if (method == "preloadRewardAd") {
        Preload(true);
    } else if (method == "isRewardVideoCached") {
        return videoLoaded_;
    } else if (method == "showRewardVideo") {
        Show(true);
    } else if (method == "preLoadInteraction") {
        Preload(false);
    } else if (method == "interactionCached") {
        return interstitialLoaded_;
    } else if (method == "showInteractionVideoAd") {
        Show(false);
    } else {
        Log::Debug(std::string(kLog) + method + DescribeNativeArgs(args) + ": nothing to do on the desktop");
    }
    return {};
}

void DesktopPublisherSdk::Preload(bool video) {
    const std::string& placement = video ? settings_.rewardedPlacement : settings_.interstitialPlacement;
    Log::Debug(std::string(kLog) + (video ? "loading rewarded video " : "loading interstitial ") + placement);
    // The delay is read now, but the outcome and the network are read when it ends, so a change
    // made while loading still decides the result.
    After(settings_.loadDelaySeconds, [this, video] {
        bool fill = settings_.outcome != TestAdOutcome::NoFill && Host::NetworkReachable();
        if (video) {
            // An advertisement that is already loaded stays loaded: a second preload that gets no
            // fill still reports success.
            videoLoaded_ = videoLoaded_ || fill;
            ToAds(videoLoaded_ ? "VxVideoAdLoaded" : "VxVideoAdLoadFail");
        } else {
            interstitialLoaded_ = interstitialLoaded_ || fill;
            ToAds(interstitialLoaded_ ? "VxInterstitialAdLoad" : "VxInterstitialAdLoadFail");
        }
    });
}

void DesktopPublisherSdk::Show(bool video) {
    bool& loaded = video ? videoLoaded_ : interstitialLoaded_;
    const char* fail = video ? "VxVideoAdPlayFail" : "VxInterstitialAdsShowFail";
    if (!loaded || ad_ || settings_.outcome == TestAdOutcome::FailShow) {
        Log::Debug(std::string(kLog) + (ad_       ? "an advertisement is already showing"
                                        : !loaded ? "nothing loaded to show"
                                                  : "show fails (test setting)"));
        // A refused show clears this kind's flag too, so the game has to preload again. The log
        // line above reads the flag, so it must come first.
        loaded = false;
        After(0, [this, fail] { ToAds(fail); });
        return;
    }
    loaded = false;  // the inventory is used up by the show
    TestAdvertisement ad;
    ad.kind = video ? TestAdvertisement::Kind::RewardedVideo : TestAdvertisement::Kind::Interstitial;
    ad.totalSeconds = ad.secondsLeft = video ? settings_.videoSeconds : settings_.interstitialSeconds;
    ad_ = ad;
    // Animate counts down only in frames after this one, so the frame time of the showing frame is
    // not taken off the advertisement.
    adShownFrame_ = World::Current().time().frameCount;
    adElapsed_ = 0;
    // The true marks this as the start message, which lets Close find it in the queue and send it
    // early.
    After(
        0, [this, video] { ToAds(video ? "VxVideoAdPlayStart" : "VxInterstitialAdShow"); }, true);
}

void DesktopPublisherSdk::Close(bool watchedToTheEnd) {
    if (!ad_) return;
    bool video = ad_->kind == TestAdvertisement::Kind::RewardedVideo;
    // The kind is read before this, since the reset destroys it. From here on CurrentAd is empty
    // while the closing messages go out.
    ad_.reset();
    // An advertisement closed in its first frame has not announced its start yet: that goes
    // out first, so the game always hears the start before the close.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();)
        if (it->adStart) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    // Fired only after the loop, so that anything a callback queues cannot invalidate the
    // iterator.
    for (Pending& p : due) p.fire();
    if (video) {
        // The end and reward messages go out ahead of the closed message, whose text repeats
        // whether the video was watched through.
        if (watchedToTheEnd) {
            ToAds("VxVideoAdPlayEnd");
            ToAds("VxVideoAdDidRewardedSuccess");
        }
        ToAds("VxVideoAdPlayClosed", watchedToTheEnd ? "True" : "False");
    } else {
        ToAds("VxInterstitialAdClose");
    }
}

bool DesktopPublisherSdk::PressClose() {
    if (!ad_) return false;
    Close(ad_->secondsLeft <= 0);
    return true;
}

bool DesktopPublisherSdk::HandlePress(Vector2 p) {
    if (!ad_) return false;
    if (ad_->closeButton.Contains(p)) PressClose();
    return true;
}

void DesktopPublisherSdk::Animate(float, float unscaledDt) {
    long long frame = World::Current().time().frameCount;
    // The clock moves before the due test, so a reply due at 2.5 fires in the frame that brings it
    // to 2.5. The small margin below absorbs rounding.
    clock_ += unscaledDt;
    // Fire what is due, oldest first; a fired answer may schedule more (they wait for a later frame).
    std::vector<Pending> waiting;
    std::vector<Pending> due;
    for (Pending& p : pending_)
        (p.afterFrame < frame && p.due <= clock_ + 1e-9 ? due : waiting).push_back(std::move(p));
    // Put back before firing: a callback that calls After then appends to the new list, not to one
    // about to be overwritten.
    pending_ = std::move(waiting);
    for (Pending& p : due) p.fire();

    // Runs after the queue, so the start message has gone out before the countdown can close the
    // advertisement.
    if (ad_ && frame > adShownFrame_) {
        adElapsed_ += unscaledDt;
        ad_->secondsLeft = std::max(0.0f, ad_->totalSeconds - adElapsed_);
        // An early close needs time left: with 5 seconds set for a 3 second video, it plays out
        // and is rewarded.
        if (settings_.outcome == TestAdOutcome::CloseEarly &&
            adElapsed_ + 1e-6f >= settings_.closeEarlySeconds && ad_->secondsLeft > 0)
            Close(false);
        else if (ad_->secondsLeft <= 0)
            Close(true);
    }
}

}  // namespace engine
