/*
 * Checks when an interstitial may show and how online parameters are stored, loaded and parsed. An
 * opportunity passes up to three rules: a number of early opportunities is refused, later ones
 * count only every Mth time, and a minimum time must have passed since the last close. The reach
 * count and the first-pass flag live in PlayerPrefs while the interval count lives in the timer,
 * so tests prepare a situation by writing preferences and parameters before they ask CanShow.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/host/PlayerPrefs.h"
#include "sdk/KelvixInterstitialTimer.h"
#include "sdk/KelvixSDKManager.h"
#include "sdk/KelvixUtils.h"
#include "sdk/StaticOnlineParams.h"
#include "tests/sdk/SdkTestWorld.h"

using sdk_test::SdkTestWorld;

namespace {

// Takes the key without its prefix and gives 0 when nothing is stored.
int Stored(const char* key) { return KelvixUtils::GetPlayerPrefsIntByKey(key, 0); }

TEST(InterstitialPacing, FreshInstallRefusesTwoOpportunitiesAndStillCallsBack) {
    SdkTestWorld w("fill");
    KelvixSDKManager::Instance()->initAdsSDK();
    // Waits until an advertisement is ready, so the refusals below come from the pacing rules and
    // not from a missing one.
    ASSERT_TRUE(w.StepUntil([&] { return w.Sdk().InterstitialLoaded(); }, 300));
    auto* sdk = KelvixSDKManager::Instance();

    int calls = 0;
    for (int opportunity = 1; opportunity <= 2; ++opportunity) {
        sdk->PlayInterstitialAd(
            "stage_end", [&] { ++calls; }, IVType::IV1);
        EXPECT_EQ(calls, opportunity) << "a refused opportunity calls back at once";
        EXPECT_EQ(Stored("IV1ReachTimes"), opportunity);
        EXPECT_EQ(Stored("HasFirstShowIV1"), 0);
    }
    EXPECT_FALSE(w.Sdk().CurrentAd().has_value());

    // The third opportunity gets past the early refusals. It sets the first-pass flag and skips
    // the interval count, which is why IV1Times stays 0.
    sdk->PlayInterstitialAd(
        "stage_end", [&] { ++calls; }, IVType::IV1);
    EXPECT_EQ(Stored("HasFirstShowIV1"), 1);
    EXPECT_EQ(KelvixInterstitialTimer::Instance()->IV1Times, 0) << "the first pass is not counted";
    w.Step();
    EXPECT_TRUE(w.Sdk().CurrentAd().has_value()) << "the third opportunity shows";
    // The refused opportunities called back inside the call; this one needs frames, since the
    // advertisement has to play and close first.
    ASSERT_TRUE(w.StepUntil([&] { return calls == 3; }, 300));
    // The close restarts the minimum-time clock.
    EXPECT_NEAR(KelvixInterstitialTimer::Instance()->startedTime, engine::Time::time(), 0.05);
}

TEST(InterstitialPacing, EveryMthOpportunityReachesTheTimeRule) {
    SdkTestWorld w;
    StaticOnlineParams::Current().IV1_PerM_OnlineParam.InitValue("3");
    StaticOnlineParams::Current().IV1_MinTimeL_OnlineParam.InitValue("1000");  // the time rule refuses
    // Five earlier opportunities and a set first-pass flag put the player beyond the opening
    // phase, leaving just the interval and time rules to act.
    KelvixUtils::SavePlayerPrefsIntByKeyValue("IV1ReachTimes", 5);
    KelvixUtils::SavePlayerPrefsIntByKeyValue("HasFirstShowIV1", 1);
    auto* timer = KelvixInterstitialTimer::Instance();

    // With M = 3 the count goes 1, 2, and on the third call reaches 3, goes back to 0 and hands
    // over to the time rule. All three calls return false, the first two because of the interval
    // and the last because of the time.
    EXPECT_FALSE(timer->CanShow(IVType::IV1));
    EXPECT_EQ(timer->IV1Times, 1);
    EXPECT_FALSE(timer->CanShow(IVType::IV1));
    EXPECT_EQ(timer->IV1Times, 2);
    EXPECT_FALSE(timer->CanShow(IVType::IV1));
    EXPECT_EQ(timer->IV1Times, 0) << "reset on reaching M, even though the time rule refused";
    EXPECT_TRUE(w.LoggedContaining("达到间隔次数，可进行最小时间间隔检测。当前次数：3, 需要达到次数：3"));
    EXPECT_TRUE(w.LoggedContaining("「2次插屏最小间隔时间」 条件是否满足：False"));
}

TEST(InterstitialPacing, MinimumTimeCountsFromTheLastClose) {
    SdkTestWorld w;
    StaticOnlineParams::Current().IV1_MinTimeL_OnlineParam.InitValue("30");
    // Past the opening phase, and with M at its built-in 1 each opportunity goes on to the time
    // rule.
    KelvixUtils::SavePlayerPrefsIntByKeyValue("IV1ReachTimes", 5);
    KelvixUtils::SavePlayerPrefsIntByKeyValue("HasFirstShowIV1", 1);
    auto* timer = KelvixInterstitialTimer::Instance();
    w.Step(10);
    timer->StartTimer();  // a rewarded video closed

    w.StepSeconds(20);
    EXPECT_FALSE(timer->CanShow(IVType::IV1));
    EXPECT_EQ(timer->IV1Times, 0) << "the interval rule had already reset the count";
    // 20 + 11 = 31 seconds since StartTimer, just over the limit of 30. The refusal at 20 seconds
    // did not restart the clock, or this would be refused too.
    w.StepSeconds(11);
    EXPECT_TRUE(timer->CanShow(IVType::IV1));
}

TEST(InterstitialPacing, SecondTypeUsesItsOwnParametersAndOtherTypesNeverShow) {
    SdkTestWorld w;
    auto* timer = KelvixInterstitialTimer::Instance();
    // IV2: N = 1, M = 2, L = 15.
    EXPECT_FALSE(timer->CanShow(IVType::IV2));
    EXPECT_EQ(Stored("IV2ReachTimes"), 1);
    EXPECT_EQ(Stored("IV1ReachTimes"), 0);
    w.StepSeconds(16);
    EXPECT_TRUE(timer->CanShow(IVType::IV2)) << "first pass goes straight to the time rule";
    // The interval count is now 1 of 2, so this is refused, and the next call reaches 2 and
    // passes. No time goes by between them: CanShow returning true does not restart the
    // minimum-time clock, so the 16 seconds still hold.
    EXPECT_FALSE(timer->CanShow(IVType::IV2));
    EXPECT_TRUE(timer->CanShow(IVType::IV2));

    EXPECT_FALSE(timer->CanShow(IVType::MAX));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Kelvix_MAXReachTimes"));
}

TEST(OnlineParams, RemoteValueIsSentCachedAndInForceAfterARestart) {
    SdkTestWorld w;
    StaticOnlineParams::Current().IV1_PerM_OnlineParam.UpdateValueByKey("3");
    // The event name is the key and the value joined by an underscore.
    EXPECT_EQ(w.sent.umeng, std::vector<std::string>{"IV1_PerM_3"});
    EXPECT_EQ(engine::PlayerPrefs::GetString("Kelvix_IV1_PerM"), "3");

    engine::World relaunch;  // a new launch: the device's stored preferences stay
    // The cached 3 is not in force yet: a new world starts from the built-in value until InitData
    // and Init have run.
    EXPECT_EQ(StaticOnlineParams::Current().IV1_PerM_OnlineParam.DefaultValue(), "1");
    StaticOnlineParams::InitData();
    StaticOnlineParams::Init();
    EXPECT_EQ(StaticOnlineParams::Current().IV1_PerM_OnlineParam.DefaultValue(), "3");
    // Nothing was cached for this parameter, so Init leaves its built-in value alone.
    EXPECT_EQ(StaticOnlineParams::Current().IV2_PerM_OnlineParam.DefaultValue(), "2");
    EXPECT_TRUE(w.Logged(engine::LogLevel::Info,
                         "[StaticOnlineParams] 初始化Umeng在线参数，本地缓存值key ：IV1_PerM , value : 3"));
}

TEST(OnlineParams, ListHoldsTheTwelveParametersInOrderOnceEach) {
    SdkTestWorld w;
    StaticOnlineParams::InitData();
    // A second call must not append the parameters again; the exact comparison below would then
    // see 24 keys.
    StaticOnlineParams::InitData();
    std::vector<std::string> keys;
    for (auto* p : StaticOnlineParams::Current().onlineParamsList) keys.push_back(p->Key);
    const std::vector<std::string> expected = {"NewUserAdsCount", "IV1_PerM",        "IV1_MinTimeL",
                                               "IV1_PreTimesN",   "IV2_PerM",        "IV2_MinTimeL",
                                               "IV2_PreTimesN",   "NewUserRVCount",  "NewUserPassXLevel",
                                               "position1_count", "position2_count", "NameRegistration"};
    EXPECT_EQ(keys, expected);
}

TEST(OnlineParams, AValueThatIsNotANumberCountsAsNoneGivenAndIsNamedInAWarning) {
    SdkTestWorld w;
    auto& params = StaticOnlineParams::Current();
    const std::string intBuiltIn = params.IV1_PerM_OnlineParam.builtInValue();
    const std::string floatBuiltIn = params.IV1_MinTimeL_OnlineParam.builtInValue();
    // A word, an empty text, a number with a trailing letter, one too large for an int, and a
    // fraction: the whole text must be one int.
    for (const char* broken : {"three", "", "4x", "99999999999", "2.5"}) {
        SCOPED_TRACE(broken);
        params.IV1_PerM_OnlineParam.InitValue(broken);
        EXPECT_EQ(params.IV1_PerM_OnlineParam.IntValue(), std::stoi(intBuiltIn));
        // The warning quotes the broken value, so a line logged for an earlier value cannot
        // satisfy this check.
        EXPECT_TRUE(w.Logged(engine::LogLevel::Warning,
                             "online parameter IV1_PerM: \"" + std::string(broken) +
                                 "\" is not a whole number; the built-in " + intBuiltIn + " is used"));
    }
    // Common number parsers accept "inf", yet it must be refused here, as must 1e99, which is
    // beyond the range of a float.
    for (const char* broken : {"soon", "inf", "1e99", "2.5s"}) {
        SCOPED_TRACE(broken);
        params.IV1_MinTimeL_OnlineParam.InitValue(broken);
        EXPECT_FLOAT_EQ(params.IV1_MinTimeL_OnlineParam.FloatValue(), std::stof(floatBuiltIn));
    }
    // The counterpart: 2.5 was refused for the whole-number parameter but is valid for this one.
    params.IV1_MinTimeL_OnlineParam.InitValue("2.5");
    EXPECT_FLOAT_EQ(params.IV1_MinTimeL_OnlineParam.FloatValue(), 2.5f);
}

}  // namespace
