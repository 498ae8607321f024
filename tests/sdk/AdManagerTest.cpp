/*
 * Runs the ad layer against a simulated ad SDK, whose behaviour is set by a word given to the test
 * world, and compares the analytics events it sends. Starting the layer begins a preload; a show
 * needs a loaded ad, reports its statuses to the caller, mutes the game meanwhile, and a closed
 * video asks for the next one. The facade and SDKUtilityTool reduce the outcome to a success or a
 * failure callback. Show counts and flags for things done once are kept in the player prefs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/host/Host.h"
#include "engine/host/PlayerPrefs.h"
#include "sdk/KelvixAdManager.h"
#include "sdk/KelvixSDKManager.h"
#include "sdk/KelvixUtils.h"
#include "sdk/KelvixUtilsInner.h"
#include "sdk/SDKUtilityTool.h"
#include "tests/sdk/SdkTestWorld.h"

using sdk_test::SdkTestWorld;

namespace {

// Starts the ad layer and waits until the stand-in has a video ready.
KelvixAdManager* StartAds(SdkTestWorld& w) {
    KelvixSDKManager::Instance()->initAdsSDK();
    auto* ads = KelvixAdManager::Instance();
    // Starting the layer does not load the video at once, so the steps have to be run here. ASSERT
    // needs a function that returns void, so EXPECT is used, and ads is returned even when no
    // video arrived.
    EXPECT_TRUE(w.StepUntil([&] { return w.Sdk().RewardedVideoLoaded(); }, 120));
    return ads;
}

struct VideoCase {
    // Also serves as the name of the test instance, so it has to be unique and made of letters,
    // digits and underscores.
    const char* fill;
    std::vector<KelvixVideoStatus> heard;
    bool rewarded;
};

class RewardedVideoOutcome : public testing::TestWithParam<VideoCase> {};

TEST_P(RewardedVideoOutcome, CallerHearsStatusesInOrderAndSoundIsHeldWhilePlaying) {
    const VideoCase& c = GetParam();
    SdkTestWorld w(c.fill);
    auto* ads = StartAds(w);
    std::vector<KelvixVideoStatus> heard;
    bool pausedDuringShow = false;
    EXPECT_TRUE(ads->ShowVideo(
        [&](KelvixVideoStatus s) {
            heard.push_back(s);
            // The pause flag is read at the moment of SHOW, since the sound is on again by the
            // time the test can look.
            if (s == KelvixVideoStatus::SHOW) pausedDuringShow = engine::AudioListener::pause();
        },
        KelvixVideoPlace("Main_coin", "Main_coin", "Main_coin")));
    // CLOSE arrives before the verdict. A caller that acts on CLOSE does not yet know whether the
    // reward was earned, so the wait is for the third status.
    ASSERT_TRUE(w.StepUntil([&] { return heard.size() == 3; }, 300));
    EXPECT_EQ(heard, c.heard);
    EXPECT_TRUE(pausedDuringShow);
    EXPECT_FALSE(engine::AudioListener::pause());
    // The close asks for the next video at once.
    EXPECT_TRUE(w.StepUntil([&] { return w.Sdk().RewardedVideoLoaded(); }, 60));

    // The whole list is compared, so a repeated or extra event fails too. The last entry names no
    // position, and interstitials send it as well.
    const std::vector<std::string> expected = {"ad_button_click {ad_position=Main_coin}",
                                               "isready_rv_success {ad_position=Main_coin}",
                                               "rv_ad_show {ad_position=Main_coin}", "ivrv_ad_show"};
    EXPECT_EQ(w.sent.umeng, expected);

    // The facade turns the outcome into one of its two callbacks.
    int success = 0, failure = 0;
    // Uses the video whose loading was awaited above; with none ready, the filled case would
    // report a failure as well.
    KelvixSDKManager::Instance()->PlayRewardAd(
        "failure_reborn", [&] { ++success; }, [&] { ++failure; });
    ASSERT_TRUE(w.StepUntil([&] { return success + failure == 1; }, 300));
    // Steps on after the first callback, so that a second one would be counted and fail the
    // checks.
    w.Step(30);
    EXPECT_EQ(success, c.rewarded ? 1 : 0);
    EXPECT_EQ(failure, c.rewarded ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sdk, RewardedVideoOutcome,
    testing::Values(VideoCase{"fill",
                              {KelvixVideoStatus::SHOW, KelvixVideoStatus::CLOSE, KelvixVideoStatus::SUCCESS},
                              true},
                    VideoCase{"closeearly",
                              {KelvixVideoStatus::SHOW, KelvixVideoStatus::CLOSE, KelvixVideoStatus::CANCEL},
                              false}),
    [](const auto& info) { return std::string(info.param.fill); });

TEST(AdManager, ShowVideoWithNothingReadyFailsBeforeReturningAndAsksForALoad) {
    SdkTestWorld w("nofill");
    KelvixSDKManager::Instance()->initAdsSDK();
    auto* ads = KelvixAdManager::Instance();
    w.Step(300);  // the preload chain gives up
    // Drops the events sent so far, leaving those of the show alone.
    w.sent.umeng.clear();
    // The preload and its retries have logged the same line already, so the check below looks at
    // the difference.
    const int loadsBefore = w.CountLogContaining("loading rewarded video");

    std::vector<KelvixVideoStatus> heard;
    bool shown = ads->ShowVideo([&](KelvixVideoStatus s) { heard.push_back(s); },
                                KelvixVideoPlace("Finish_game_coin", "x", "y"));
    EXPECT_FALSE(shown);
    // FAIL comes alone, with no SHOW or CLOSE around it, so a caller must not wait for a close
    // before it goes on.
    EXPECT_EQ(heard, std::vector<KelvixVideoStatus>{KelvixVideoStatus::FAIL});
    const std::vector<std::string> expected = {"ad_button_click {ad_position=Finish_game_coin}",
                                               "isready_rv_failure {ad_position=Finish_game_coin}"};
    EXPECT_EQ(w.sent.umeng, expected);
    EXPECT_EQ(w.CountLogContaining("loading rewarded video"), loadsBefore + 1);
}

TEST(AdManager, FailedVideoLoadsRetryThreeTimesThenStopWithTheBudgetRefilled) {
    SdkTestWorld w("nofill");
    KelvixSDKManager::Instance()->initAdsSDK();
    auto* ads = KelvixAdManager::Instance();
    w.Step(300);
    // One first load and three retries make four. The counter is logged after each failed load, as
    // 3, 2, 1 and 0; at 0 the chain ends and the counter goes back to 3, so a later load starts
    // with all its retries.
    EXPECT_EQ(w.CountLogContaining("loading rewarded video"), 4);
    for (const char* line : {"Kelvix: ReLoadVideo, times : 3", "Kelvix: ReLoadVideo, times : 2",
                             "Kelvix: ReLoadVideo, times : 1", "Kelvix: ReLoadVideo, times : 0"})
        EXPECT_TRUE(w.Logged(engine::LogLevel::Info, line)) << line;
    EXPECT_EQ(ads->m_videoRetryTimes, 3);
    // A failed interstitial load is not retried.
    EXPECT_EQ(w.CountLogContaining("loading interstitial"), 1);
}

TEST(AdManager, SuccessfulLoadRefillsAPartlyUsedBudget) {
    SdkTestWorld w("fill");
    auto* ads = StartAds(w);
    // Acts as if two of the three retries were spent. A load that succeeds sets the counter back
    // to 3, so old failures do not shorten a later chain.
    ads->m_videoRetryTimes = 1;
    ads->LoadVideo();
    w.Step(30);
    EXPECT_EQ(ads->m_videoRetryTimes, 3);
}

TEST(AdManager, InitTwiceStartsOnePreloadSequence) {
    SdkTestWorld w("fill");
    auto* ads = KelvixAdManager::Instance();
    ads->Init();
    // Called with no step between, so the first call must mark the layer as started before its
    // preload has run.
    ads->Init();
    w.Step(300);
    EXPECT_EQ(w.CountLogContaining("[KelvixAdManager] before loadads."), 1);
    EXPECT_EQ(w.CountLogContaining("loading rewarded video"), 1);
    EXPECT_EQ(w.CountLogContaining("loading interstitial"), 1);
}

TEST(AdManager, WithoutNetworkNothingLoadsAndTheShowFails) {
    SdkTestWorld w("fill");
    // Has to be set before the layer starts, because the preload looks at the network before it
    // asks for an ad.
    engine::Host::SetNetworkReachableOverride(false);
    KelvixSDKManager::Instance()->initAdsSDK();
    w.Step(300);
    EXPECT_EQ(w.CountLogContaining("loading rewarded video"), 0);
    EXPECT_TRUE(
        w.Logged(engine::LogLevel::Info, "Kelvix: Don't load video for NetworkReachability.NotReachable"));
    EXPECT_TRUE(w.Logged(engine::LogLevel::Info,
                         "Kelvix: Don't load interstitial for NetworkReachability.NotReachable"));
    EXPECT_FALSE(KelvixAdManager::Instance()->IsReadyVideo());
}

TEST(AdManager, FifteenthFirstDayAdSendsTheNewUserEventOnce) {
    SdkTestWorld w;
    auto* inner = KelvixUtilsInner::Instance();
    auto* ads = KelvixAdManager::Instance();

    inner->isFirstDayLogin = false;
    EXPECT_FALSE(ads->IncreateVideoAndIntersitialShowCount(true));
    EXPECT_EQ(KelvixUtils::GetPlayerPrefsIntByKey("VideoShowCount", 0), 0) << "counted on a later day";

    inner->isFirstDayLogin = true;
    std::vector<bool> reached;
    // True counts a video and false an interstitial, and the two counts are added up. At ad 15
    // there are 7 videos and 8 interstitials, which reaches the limit of 15.
    for (int i = 1; i <= 16; ++i) reached.push_back(ads->IncreateVideoAndIntersitialShowCount(i % 2 == 0));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(reached[i], i + 1 >= 15) << "ad " << i + 1;
    // Ad 16 also returns true but sends nothing, so the result means that the limit is reached and
    // not that the event has just gone out.
    EXPECT_EQ(w.sent.tenjin, std::vector<std::string>{"new_user_ads_count"});
    EXPECT_EQ(KelvixUtils::GetPlayerPrefsIntByKey("VideoShowCount", 0), 8);
    EXPECT_EQ(KelvixUtils::GetPlayerPrefsIntByKey("IntersitialShowCount", 0), 8);
    EXPECT_TRUE(w.Logged(engine::LogLevel::Info, "看视频广告达到15次，上报tenjin. "));
}

TEST(AdManager, ConversionValueIsSetOnceWithinTheFirstDay) {
    SdkTestWorld w;
    // The clock is set before the first login is saved, because the 24 hours run from that moment.
    // Two hours later is still inside them.
    w.SetLocalTime(2024, 3, 1, 9);
    KelvixUtilsInner::Instance()->SaveFirstLoginTime();
    auto* ads = KelvixAdManager::Instance();
    w.AdvanceClock(std::chrono::hours(2));
    ads->CheckIn24UploadToConversionValue();
    // The first call has stored its flag in the player prefs, so this one sends nothing.
    ads->CheckIn24UploadToConversionValue();
    EXPECT_EQ(w.CountLogContaining("UpdateConversionValue 000011"), 1);
    EXPECT_EQ(KelvixUtils::GetPlayerPrefsIntByKey("Has24UploadToConversionValue", 0), 1);
}

TEST(AdManager, InterstitialStatusesReachTheCallerWithoutShow) {
    SdkTestWorld w("fill");
    auto* ads = StartAds(w);
    // The interstitial loads separately from the video, so a ready video does not mean it is ready
    // too.
    ASSERT_TRUE(w.StepUntil([&] { return w.Sdk().InterstitialLoaded(); }, 300));
    w.sent.umeng.clear();
    std::vector<KelvixIntersitialStatus> heard;
    ads->ShowInterstitial([&](KelvixIntersitialStatus s) { heard.push_back(s); }, "stage_end");
    ASSERT_TRUE(w.StepUntil([&] { return !heard.empty(); }, 300));
    // The wait ends at the first status heard. A SHOW passed on to the caller would have come
    // first and failed this check.
    EXPECT_EQ(heard, std::vector<KelvixIntersitialStatus>{KelvixIntersitialStatus::CLOSE});
    const std::vector<std::string> expected = {"isready_iv_success", "iv_ad_show {ad_position=stage_end}",
                                               "ivrv_ad_show"};
    EXPECT_EQ(w.sent.umeng, expected);
    EXPECT_FALSE(engine::AudioListener::pause());
}

TEST(AdManager, NoAdSwitchGivesTheRewardWithoutAnAdvertisement) {
    // With nofill and the ad layer never started, the success below can come only from the NoAD
    // switch.
    SdkTestWorld w("nofill");
    engine::PlayerPrefs::SetInt("NoAD", 1);
    int success = 0, failure = 0;
    SDKUtilityTool::PlayRewardAd(
        "Main_coin", [&] { ++success; }, [&] { ++failure; });
    // No step is run, so the reward has to be given inside the call. No click event is sent
    // either, as the empty list below shows.
    EXPECT_EQ(success, 1);
    EXPECT_EQ(failure, 0);
    EXPECT_TRUE(w.sent.umeng.empty());
}

}  // namespace
