/*
 * Checks stored preferences, the new-user window, launch-day counting, singleton creation and the
 * order of start-up on entering the game. Each test builds its own SdkTestWorld, sets the wall
 * clock where the date matters, and reads results back from PlayerPrefs, the log and the recorded
 * analytics events. Launch plays one run of the game, so several calls with the clock moved in
 * between act as a series of runs that share one set of stored preferences.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/host/PlayerPrefs.h"
#include "sdk/KelvixAdManager.h"
#include "sdk/KelvixLogicManager.h"
#include "sdk/KelvixUtils.h"
#include "sdk/KelvixUtilsInner.h"
#include "sdk/VxTools.h"
#include "sdk/analytics/KelvixAnalyticsManager.h"
#include "tests/sdk/SdkTestWorld.h"

using sdk_test::SdkTestWorld;

namespace {

// One launch: a fresh launch-day check, as a new run of the game makes it.
bool Launch(SdkTestWorld& w) {
    // A new component for each call, so the flag returned below belongs to this launch and is not
    // left over from an earlier one.
    auto* inner = engine::GameObject::Create("Launch")->AddComponent<KelvixUtilsInner>();
    inner->Check2DaysLogin();
    inner->SaveFirstLoginTime();
    (void)w;
    return inner->isFirstDayLogin;
}

TEST(KelvixUtils, StoredValuesCarryThePrefix) {
    SdkTestWorld w;
    engine::PlayerPrefs::SetInt("Kelvix_VideoShowCount", 7);
    // A decoy under the bare key: a read that forgot the prefix would give 99 instead of 7.
    engine::PlayerPrefs::SetInt("VideoShowCount", 99);
    EXPECT_EQ(KelvixUtils::GetPlayerPrefsIntByKey("VideoShowCount", 0), 7);
    KelvixUtils::SavePlayerPrefsStringByKeyValue("IV1_PerM", "4");
    w.Step();  // written to storage at the end of the frame
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetString("Kelvix_IV1_PerM"), "4");
    // Asking uses up the answer: the first call for a key returns true and leaves a mark, so the
    // same question then returns false.
    EXPECT_TRUE(KelvixUtils::IfFirstCheckPlayerPrefs("first_open"));
    EXPECT_FALSE(KelvixUtils::IfFirstCheckPlayerPrefs("first_open"));
}

TEST(KelvixUtils, NewUserForTheFirst24Hours) {
    SdkTestWorld w;
    EXPECT_TRUE(KelvixUtils::isNewUser()) << "nothing stored yet";
    w.SetLocalTime(2024, 6, 30, 22, 15);
    Launch(w);
    EXPECT_EQ(engine::PlayerPrefs::GetString("Kelvix_FirstLoginTime"), "2024-06-30 22:15:00");
    struct Case {
        int minutesLater;
        bool isNew;
    };
    // The window closes at exactly 24 hours: 1439 minutes is still new, 1440 is not. The clock
    // goes back to the first login before each case, otherwise the offsets would add up.
    for (Case c : {Case{0, true}, Case{1439, true}, Case{1440, false}, Case{5000, false}}) {
        w.SetLocalTime(2024, 6, 30, 22, 15);
        w.AdvanceClock(std::chrono::minutes(c.minutesLater));
        EXPECT_EQ(KelvixUtils::isNewUser(), c.isNew) << c.minutesLater << " minutes later";
    }
    // A later launch keeps the first time.
    Launch(w);
    // The clock was 5000 minutes past the first login during this launch, so an overwritten value
    // would show a date in July.
    EXPECT_EQ(engine::PlayerPrefs::GetString("Kelvix_FirstLoginTime"), "2024-06-30 22:15:00");
}

TEST(KelvixUtils, StoredTimeInAnotherFormIsAnErrorNamingTheKey) {
    SdkTestWorld w;
    engine::PlayerPrefs::SetString("Kelvix_FirstLoginTime", "30/06/2024 22:15");
    try {
        KelvixUtils::isNewUser();
        FAIL() << "no error";
    } catch (const KelvixDateError& e) {
        EXPECT_NE(std::string(e.what()).find("Kelvix_FirstLoginTime"), std::string::npos);
    }
    // This text has the right form but names a day that does not exist, so matching the pattern is
    // not enough to be accepted.
    EXPECT_THROW(KelvixUtils::ParseDateTime("2024-02-30 10:00:00", "here"), KelvixDateError);
}

struct LaunchDays {
    const char* name;
    std::vector<std::array<unsigned, 2>> days;  // month, day of each launch
    std::vector<bool> firstDay;                 // isFirstDayLogin during each launch
    // Expected number of "next_day_login" events sent to Tenjin over all launches of the case
    // together.
    int nextDayEvents;
};

class LaunchDayCases : public testing::TestWithParam<LaunchDays> {};

// Launches on the same date count once. A second date directly after the first sends the event and
// ends the first-day state (9 then 10 February). After a gap, as with 9 then 14 February, the
// second date still reports a first day and sends nothing, and the flag turns false on the launch
// after that.
TEST_P(LaunchDayCases, CountLaunchDaysAndReportTheNextDay) {
    const LaunchDays& c = GetParam();
    SdkTestWorld w;
    std::vector<bool> firstDay;
    for (auto [month, day] : c.days) {
        w.SetLocalTime(2023, month, day, 10);
        firstDay.push_back(Launch(w));
    }
    EXPECT_EQ(firstDay, c.firstDay);
    EXPECT_EQ(static_cast<int>(std::count(w.sent.tenjin.begin(), w.sent.tenjin.end(), "next_day_login")),
              c.nextDayEvents);
    // The count stops at two: FiveDaysLater launches on three different dates and still ends with
    // 2.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Kelvix_KelvixLoginCount"), 2);
}

// Day 40 of 2023 is 9 February.
INSTANTIATE_TEST_SUITE_P(
    Sdk, LaunchDayCases,
    testing::Values(LaunchDays{"NextDay", {{2, 9}, {2, 9}, {2, 10}, {2, 10}}, {true, true, false, false}, 1},
                    LaunchDays{"FiveDaysLater", {{2, 9}, {2, 14}, {2, 15}}, {true, true, false}, 0},
                    LaunchDays{"FirstOfJanuary", {{12, 31}, {1, 1}}, {true, true}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LaunchDays, StopsCheckingOnceTwoDaysAreCounted) {
    SdkTestWorld w;
    w.SetLocalTime(2023, 2, 9);
    Launch(w);
    w.SetLocalTime(2023, 2, 10);
    Launch(w);
    // Drops the lines of the first two launches, so the message looked for below must come from
    // the third.
    w.log.clear();
    w.SetLocalTime(2023, 2, 10, 18);
    EXPECT_FALSE(Launch(w));
    EXPECT_TRUE(w.Logged(engine::LogLevel::Info, "已经符合条件上报过了，不进行后续判断"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Kelvix_40"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Kelvix_41"), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Kelvix_0"));
}

TEST(KelvixSingleton, AdoptsASceneComponentOrMakesAPersistentOne) {
    {
        // This world sits in its own block so that it is destroyed, with its instance, before the
        // second one is built.
        SdkTestWorld w;
        auto* made = KelvixLogicManager::Instance();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->gameObject()->name(), "KelvixLogicManager");
        EXPECT_EQ(made->gameObject()->scene(), w.world.PersistentScene());
        EXPECT_EQ(KelvixLogicManager::GetInstance(), made);
    }
    SdkTestWorld w;  // a new world: the old instance is gone
    engine::Scene* scene = w.world.CreateScene("Level");
    w.world.SetActiveScene(scene);
    // Placed before the first Instance() call in this world, so the lookup finds it instead of
    // making a new object.
    auto* placed = engine::GameObject::Create("Placed", scene)->AddComponent<KelvixLogicManager>();
    EXPECT_EQ(KelvixLogicManager::Instance(), placed);
    EXPECT_EQ(placed->gameObject()->scene(), scene)
        << "an adopted object is not moved to survive scene loads";
}

TEST(VxTools, EnterGameStartsTheAdLayerBeforeAnalyticsOnce) {
    SdkTestWorld w;
    VxTools::Instance()->enterGame();
    VxTools::Instance()->enterGame();  // the native side may answer twice
    EXPECT_TRUE(KelvixAdManager::Instance()->m_initialized);
    const int ads = w.LogIndexOf("[KelvixAdManager] before loadads.");
    const int analytics = w.LogIndexOf("[KelvixAnalyticsManager] Init");
    // LogIndexOf gives -1 for a missing line, and -1 would pass the "less than" check below, so
    // both lines must be proved present first.
    ASSERT_GE(ads, 0);
    ASSERT_GE(analytics, 0);
    EXPECT_LT(ads, analytics);
    EXPECT_TRUE(w.LoggedContaining("[StaticOnlineParams] 初始化Umeng在线参数"));
    EXPECT_TRUE(w.Logged(engine::LogLevel::Info, "是第一天登录"));
    // Compares the whole text and expects one match after two enterGame calls, which shows that
    // the second call did not set up analytics again.
    EXPECT_EQ(std::count_if(w.log.begin(), w.log.end(),
                            [](auto& l) { return l.second == "[KelvixAnalyticsManager] Init"; }),
              1);
}

}  // namespace
