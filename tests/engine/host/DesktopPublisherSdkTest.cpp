#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/DesktopPublisherSdk.h"
#include "engine/host/Host.h"
#include "engine/host/PublisherClasses.h"
#include "tests/engine/host/Receivers.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using test::SdkReceiver;
constexpr const char* kSdk = PublisherClasses::kSdkManager;
constexpr const char* kActivity = PublisherClasses::kActivity;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable for the scope. The name is kept as a pointer, so it must
    // outlive this object, as the literals used here do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, because the text getenv returns may change once the variable is
        // set again.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist before, which differs from one set to
        // an empty text. Scopes may nest: a test's own value is undone first, then the fixture's.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class DesktopPublisherSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The start-up answer goes to the first object by default and the advertising messages to
        // the second, so each receiver sees just its own kind.
        tools = w.world.CreateObject("__VxTools")->AddComponent<SdkReceiver>();
        ads = w.world.CreateObject("AdObject")->AddComponent<SdkReceiver>();
    }
    // The stream closes at the end of the statement, so the file is complete when the SDK reads
    // it.
    void WriteTestAds(const std::string& json) { std::ofstream(w.dataDir / "test-ads.json") << json; }
    DesktopPublisherSdk& Sdk() { return w.world.System<DesktopPublisherSdk>(); }
    NativeResult Call(const std::string& method, const NativeArgs& args = {}) {
        return NativeBridge::CallStatic(kSdk, method, args);
    }
    NativeArgs Activity() { return {NativeBridge::CurrentActivity()}; }
    void LoadVideo() {
        Call("preloadRewardAd", Activity());
        // A failed ASSERT leaves just this helper; the calling test goes on and fails at its later
        // checks.
        ASSERT_TRUE(w.StepUntil([&] { return ads->Got("VxVideoAdLoaded"); }, 120));
    }

    // Both variables are declared before the world, so they are cleared before it is built and
    // restored after it is gone. Settings in the developer's shell therefore cannot change the
    // results.
    ScopedEnv noForcedOutcome{"RADISH_TEST_ADS", nullptr};
    ScopedEnv networkUp{"RADISH_TEST_NETWORK", nullptr};
    test::TestWorld w;
    SdkReceiver* tools = nullptr;
    SdkReceiver* ads = nullptr;
};

TEST_F(DesktopPublisherSdkTest, StartUpHandshakeAnswersEnterGameOnALaterFrame) {
    auto* hook = w.world.CreateObject("Game")->AddComponent<test::UpdateHook>();
    // Lets the hook component start, so that the call below is made from within a frame's update.
    w.Step();
    hook->once = [] { NativeBridge::CallStatic(kActivity, "initSuccess"); };
    w.Step();
    EXPECT_FALSE(tools->Got("enterGame")) << "not in the frame of the call";
    w.Step();
    // Compares the whole list, so a second answer would fail too.
    EXPECT_EQ(tools->Methods(), std::vector<std::string>{"enterGame"});
}

TEST_F(DesktopPublisherSdkTest, GameObjectNameIsASetting) {
    WriteTestAds(R"({"gameObject": "OtherTools"})");
    auto* other = w.world.CreateObject("OtherTools")->AddComponent<SdkReceiver>();
    // The settings file written after the world was built still applies to this call.
    NativeBridge::CallStatic(kActivity, "initSuccess");
    w.Step(3);
    EXPECT_TRUE(other->Got("enterGame"));
    EXPECT_FALSE(tools->Got("enterGame"));
}

TEST_F(DesktopPublisherSdkTest, RewardedVideoLoadsAfterTheDelay) {
    Call("preloadRewardAd", Activity());
    EXPECT_FALSE(NativeBridge::CallStaticBool(kSdk, "isRewardVideoCached"));
    // Together with the next step this brackets the default delay: still loading after 0.4 s,
    // loaded by 0.6 s.
    w.StepSeconds(0.4f);
    EXPECT_FALSE(ads->Got("VxVideoAdLoaded"));
    w.StepSeconds(0.2f);
    EXPECT_EQ(ads->Methods(), std::vector<std::string>{"VxVideoAdLoaded"});
    EXPECT_TRUE(NativeBridge::CallStaticBool(kSdk, "isRewardVideoCached"));
}

TEST_F(DesktopPublisherSdkTest, WatchedVideoEarnsTheReward) {
    LoadVideo();
    ads->received.clear();
    // Loading comes first, then the clock stops, so the video has to advance on real time to end
    // at all.
    Time::SetTimeScale(0);  // the game pauses its own clock while a video plays
    Call("showRewardVideo", Activity());
    EXPECT_FALSE(NativeBridge::CallStaticBool(kSdk, "isRewardVideoCached")) << "a show uses the loaded video";
    w.Step(2);
    EXPECT_EQ(ads->Methods(), std::vector<std::string>{"VxVideoAdPlayStart"});
    ASSERT_TRUE(Sdk().CurrentAd());
    EXPECT_EQ(Sdk().CurrentAd()->kind, TestAdvertisement::Kind::RewardedVideo);
    w.StepSeconds(4.5f);
    EXPECT_FALSE(ads->Got("VxVideoAdPlayClosed"));
    ASSERT_TRUE(Sdk().CurrentAd());
    // Two frames and 4.5 s of the 5 s video have passed, which leaves about 0.47 s.
    EXPECT_NEAR(Sdk().CurrentAd()->secondsLeft, 0.5f, 0.05f);
    w.StepSeconds(0.6f);
    // The order matters as well as the content: the reward is announced after the end of the video
    // and before the close.
    EXPECT_EQ(ads->Methods(),
              (std::vector<std::string>{"VxVideoAdPlayStart", "VxVideoAdPlayEnd",
                                        "VxVideoAdDidRewardedSuccess", "VxVideoAdPlayClosed"}));
    // The text of the close message tells whether the reward was earned; an early close sends
    // "False".
    EXPECT_EQ(ads->TextOf("VxVideoAdPlayClosed"), "True");
    EXPECT_FALSE(Sdk().CurrentAd());
}

TEST_F(DesktopPublisherSdkTest, ClosingBeforeTheEndEarnsNothing) {
    LoadVideo();
    Call("showRewardVideo", Activity());
    w.StepSeconds(2);
    ASSERT_TRUE(Sdk().CurrentAd());
    Rect close = Sdk().CurrentAd()->closeButton;
    EXPECT_TRUE(Sdk().HandlePress({0.5f, 0.5f})) << "the advertisement takes every touch";
    EXPECT_TRUE(Sdk().CurrentAd()) << "only the close button closes it";
    // Presses the middle of the button, in the same coordinates as the rectangle, two seconds into
    // the five.
    EXPECT_TRUE(Sdk().HandlePress({close.x + close.width / 2, close.y + close.height / 2}));
    w.Step();
    EXPECT_EQ(ads->TextOf("VxVideoAdPlayClosed"), "False");
    EXPECT_FALSE(ads->Got("VxVideoAdDidRewardedSuccess"));
    EXPECT_FALSE(Sdk().HandlePress({0.5f, 0.5f})) << "touches go to the game again";
}

TEST_F(DesktopPublisherSdkTest, ClosedAtOnceStillAnnouncesItsStartFirst) {
    LoadVideo();
    ads->received.clear();
    // Puts another message in the same step. It goes to the other receiver, so the list below must
    // hold just the two advertising messages.
    NativeBridge::CallStatic(kActivity, "initSuccess");
    Call("showRewardVideo", Activity());
    // No frame has run since the show, so the start message has not been delivered yet and the
    // close must not overtake it.
    EXPECT_TRUE(Sdk().PressClose());
    w.Step();
    EXPECT_EQ(ads->Methods(), (std::vector<std::string>{"VxVideoAdPlayStart", "VxVideoAdPlayClosed"}));
    EXPECT_EQ(ads->TextOf("VxVideoAdPlayClosed"), "False");
    EXPECT_FALSE(Sdk().PressClose()) << "nothing left to close";
}

TEST_F(DesktopPublisherSdkTest, CloseEarlyFromTheEnvironmentClosesAfterOneSecond) {
    ScopedEnv forced("RADISH_TEST_ADS", "closeearly");
    LoadVideo();
    Call("showRewardVideo", Activity());
    // The two steps bracket the one-second close at 0.9 s and 1.1 s.
    w.StepSeconds(0.9f);
    EXPECT_FALSE(ads->Got("VxVideoAdPlayClosed"));
    w.StepSeconds(0.2f);
    EXPECT_TRUE(ads->Got("VxVideoAdPlayStart"));
    EXPECT_EQ(ads->TextOf("VxVideoAdPlayClosed"), "False");
}

TEST_F(DesktopPublisherSdkTest, NoFillFromTheSettingsFileFailsEveryLoad) {
    WriteTestAds(R"({"fill": "nofill"})");
    Call("preloadRewardAd", Activity());
    Call("preLoadInteraction", Activity());
    w.StepSeconds(1);
    // Each kind of advertisement has its own failure message, and they arrive in the order of the
    // calls.
    EXPECT_EQ(ads->Methods(), (std::vector<std::string>{"VxVideoAdLoadFail", "VxInterstitialAdLoadFail"}));
    EXPECT_FALSE(NativeBridge::CallStaticBool(kSdk, "isRewardVideoCached"));
    EXPECT_FALSE(NativeBridge::CallStaticBool(kSdk, "interactionCached"));
}

TEST_F(DesktopPublisherSdkTest, TheEnvironmentOverridesTheSettingsFile) {
    WriteTestAds(R"({"fill": "nofill", "loadDelay": 0.1})");
    // This outcome lets the load succeed and fails the show, so LoadVideo passing already proves
    // that the file's "nofill" was overridden.
    ScopedEnv forced("RADISH_TEST_ADS", "failshow");
    LoadVideo();
    // A delay of 0.1 s takes about 6 frames at 60 per second, while the default of more than 0.4 s
    // would need at least 24.
    EXPECT_LT(w.world.time().frameCount, 20) << "the file's delay still applies";
    Call("showRewardVideo", Activity());
    w.Step(2);
    EXPECT_TRUE(ads->Got("VxVideoAdPlayFail"));
    EXPECT_FALSE(ads->Got("VxVideoAdPlayStart"));
    EXPECT_FALSE(Sdk().CurrentAd());
}

TEST_F(DesktopPublisherSdkTest, ShowsThatCannotPlayFail) {
    Call("showRewardVideo", Activity());  // nothing loaded
    Call("showInteractionVideoAd", Activity());
    w.Step(2);
    EXPECT_EQ(ads->Methods(), (std::vector<std::string>{"VxVideoAdPlayFail", "VxInterstitialAdsShowFail"}));
    // Needed because the interstitial failure recorded above would otherwise satisfy the last
    // check.
    ads->received.clear();
    LoadVideo();
    Call("preLoadInteraction", Activity());
    // Both kinds are loaded by now, so the second show can be refused only because the first is on
    // screen.
    w.StepSeconds(0.6f);
    Call("showRewardVideo", Activity());
    Call("showInteractionVideoAd", Activity());  // one advertisement at a time
    w.Step(2);
    EXPECT_TRUE(ads->Got("VxVideoAdPlayStart"));
    EXPECT_TRUE(ads->Got("VxInterstitialAdsShowFail"));
}

TEST_F(DesktopPublisherSdkTest, InterstitialShowsAndCloses) {
    Call("preLoadInteraction", Activity());
    w.StepSeconds(0.6f);
    EXPECT_TRUE(NativeBridge::CallStaticBool(kSdk, "interactionCached"));
    Call("showInteractionVideoAd", Activity());
    w.Step(2);
    ASSERT_TRUE(Sdk().CurrentAd());
    EXPECT_EQ(Sdk().CurrentAd()->kind, TestAdvertisement::Kind::Interstitial);
    // Nobody presses close: the interstitial ends by itself within this time, and no reward
    // message is among the three.
    w.StepSeconds(3.1f);
    EXPECT_EQ(ads->Methods(), (std::vector<std::string>{"VxInterstitialAdLoad", "VxInterstitialAdShow",
                                                        "VxInterstitialAdClose"}));
    EXPECT_FALSE(NativeBridge::CallStaticBool(kSdk, "interactionCached"));
}

TEST_F(DesktopPublisherSdkTest, WithoutNetworkNothingLoads) {
    // Hides the fixture's cleared variable until the end of the test. The load then fails with the
    // same message as an empty advertising stock.
    ScopedEnv offline("RADISH_TEST_NETWORK", "none");
    EXPECT_FALSE(Host::NetworkReachable());
    Call("preloadRewardAd", Activity());
    w.StepSeconds(1);
    EXPECT_EQ(ads->Methods(), std::vector<std::string>{"VxVideoAdLoadFail"});
}

TEST_F(DesktopPublisherSdkTest, NativeAdCallsAreAcceptedAndDoNothing) {
    Call("showNativeAd", {NativeBridge::CurrentActivity(), 300.0f, 250.0f});
    Call("setLogEnable", {true});
    Call("initTouTiao", Activity());
    w.Step(3);
    // Accepted means that the arguments match and nothing is thrown; neither receiver may get a
    // message.
    EXPECT_TRUE(ads->received.empty());
    EXPECT_TRUE(tools->received.empty());
}

TEST_F(DesktopPublisherSdkTest, WrongCallsThrowNamingTheCall) {
    // Covers a missing argument, wrong argument types, one argument too many and an unknown
    // method.
    const std::pair<const char*, NativeArgs> cases[] = {
        {"showRewardVideo", {}},                                    // the activity is missing
        {"showNativeAd", {NativeBridge::CurrentActivity(), 1, 2}},  // sizes are floats
        {"isRewardVideoCached", {true}},
        {"playBanner", {}},
    };
    for (const auto& [method, args] : cases) {
        SCOPED_TRACE(method);
        try {
            Call(method, args);
            // Does not stop the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const NativeCallError& e) {
            // The name in the message lets a failing call be found from the log alone.
            EXPECT_NE(std::string(e.what()).find(method), std::string::npos) << e.what();
        }
    }
}

TEST_F(DesktopPublisherSdkTest, BadSettingsWarnAndKeepTheDefaults) {
    {
        // One valid value stands beside two bad ones: 0.2 must be taken while the others fall
        // back, -2 becoming the default of 5 seconds.
        WriteTestAds(R"({"fill": "sometimes", "videoSeconds": -2, "loadDelay": 0.2})");
        // The inner block ends this override, so the second load is not affected by it.
        ScopedEnv forced("RADISH_TEST_ADS", "always");
        TestAdSettings s = TestAdSettings::Load();
        EXPECT_EQ(s.outcome, TestAdOutcome::Fill);
        EXPECT_EQ(s.videoSeconds, 5);
        EXPECT_FLOAT_EQ(s.loadDelaySeconds, 0.2f);
        EXPECT_TRUE(w.LoggedContaining("test-ads.json: \"fill\""));
        EXPECT_TRUE(w.LoggedContaining("test-ads.json: \"videoSeconds\""));
        EXPECT_TRUE(w.LoggedContaining("RADISH_TEST_ADS"));
    }
    // A file that cannot be parsed at all gives a warning and the defaults, not an exception.
    WriteTestAds("{ not json");
    TestAdSettings broken = TestAdSettings::Load();
    EXPECT_EQ(broken.outcome, TestAdOutcome::Fill);
    EXPECT_TRUE(w.LoggedContaining("test-ads.json: not JSON"));
}

TEST_F(DesktopPublisherSdkTest, AppIdentityComesFromTheConfigurationFile) {
    TestAdSettings s = TestAdSettings::Load();
    // Checks only that values are present, so the identifiers can change without touching the
    // test.
    EXPECT_FALSE(s.appId.empty());
    EXPECT_FALSE(s.rewardedPlacement.empty());
    EXPECT_FALSE(s.interstitialPlacement.empty());
}

}  // namespace
}  // namespace engine
