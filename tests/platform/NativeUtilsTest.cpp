/*
 * Checks the device calls and the local notification plan against the desktop device. Calls pass
 * through NativeUtils, the bridge or LocalNotificationManager, and the tests read back the alerts,
 * orientation and notifications the device has recorded. Planning depends on a local time alone,
 * so it is tested without a world, while the focus test pins the host clock first and then sends
 * focus changes. DeviceWorld undoes the clock, language and screen size settings when it ends.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/host/DeviceClasses.h"
#include "engine/host/Host.h"
#include "engine/render/DesktopDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "platform/LocalNotificationManager.h"
#include "platform/NativeUtils.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace std::chrono;
using LocalTime = LocalNotificationManager::LocalTime;

// Builds a wall-clock time with no zone attached, so Local(2026, 3, 10, 23, 10) means 23:10 on 10
// March 2026 wherever the test runs.
LocalTime Local(int y, unsigned mo, unsigned d, int h, int mi) {
    return LocalTime(local_days(year(y) / mo / d).time_since_epoch() + hours(h) + minutes(mi));
}

struct DeviceWorld : engine::test::TestWorld {
    // Drawing would set the screen to the render device's size and undo the sizes given to
    // Screen::SetSize.
    DeviceWorld() { world.System<engine::RenderSystem>().enabled = false; }
    ~DeviceWorld() {
        // These settings are made through static calls and outlast the world, so without this a
        // pinned clock or a changed size would reach the tests that follow.
        engine::Host::SetClock({});
        engine::Host::SetDeviceLanguageOverride("");
        engine::Screen::SetSize(750, 1334);
    }
    engine::DesktopDevice& Device() { return engine::DesktopDevice::Current(); }
    // Sets the wall clock so that the local time is `local`.
    void SetLocalNow(LocalTime local) {
        // Reads the local time as if it were UTC, then takes the zone's offset away. With an
        // offset of two hours, 23:10 becomes 21:10 UTC, which the host shows as 23:10 local again.
        sys_seconds asUtc(local.time_since_epoch());
        sys_seconds utc = asUtc - seconds(engine::Host::LocalUtcOffsetSeconds(asUtc));
        // The clock gives the same instant on every call, so the waiting times computed from it
        // can be compared exactly.
        engine::Host::SetClock([utc] { return system_clock::time_point(utc); });
    }
};

TEST(NativeUtils, TheDesktopAnswersWithTheScreenAndTheMachinesClock) {
    DeviceWorld w;
    engine::Screen::SetSize(1080, 2340);
    EXPECT_EQ(NativeUtils::getWidth(), 1080);
    EXPECT_EQ(NativeUtils::getHeight(), 2340);
    // On the desktop a point is one pixel, so the point sizes equal the pixel sizes.
    EXPECT_EQ(NativeUtils::getPointWidth(), 1080);
    EXPECT_EQ(NativeUtils::getPointHeight(), 2340);
    long long before = NativeUtils::systemClockTime();
    EXPECT_GT(before, 0);
    // Two reads close together may give the same value, so equality is allowed.
    EXPECT_LE(before, NativeUtils::systemClockTime()) << "the boot clock never goes back";
    EXPECT_EQ(NativeUtils::getAndroidApiLevel(), engine::DesktopDevice::kApiLevel);
    EXPECT_TRUE(w.LoggedContaining("API level 29"));
    EXPECT_FALSE(NativeUtils::enableReviewWindow());
    NativeUtils::reviewWindow("com.radishascent.desktop");
    NativeUtils::forceOrientationLandscape();
    EXPECT_EQ(w.Device().forcedOrientation(), engine::DesktopDevice::Orientation::Landscape);
    NativeUtils::forceOrientationPortrait();
    EXPECT_EQ(w.Device().forcedOrientation(), engine::DesktopDevice::Orientation::Portrait);
}

TEST(NativeUtils, AnAlertIsKeptAndLoggedForThePlayer) {
    DeviceWorld w;
    NativeUtils::ShowAlert("No space left on device", "Free some space to keep your progress.");
    ASSERT_EQ(w.Device().alerts().size(), 1u);
    EXPECT_EQ(w.Device().alerts()[0].title, "No space left on device");
    EXPECT_EQ(w.Device().alerts()[0].message, "Free some space to keep your progress.");
    EXPECT_TRUE(w.Logged(engine::LogLevel::Error,
                         "Alert: No space left on device: Free some space to keep your progress."));
}

TEST(NativeUtils, TheStandInRefusesUnknownMethodsAndWrongArguments) {
    DeviceWorld w;
    using engine::NativeBridge;
    const char* activity = engine::DeviceClasses::kActivity;
    // This call fails on the method's name. The ones below name a method but pass the wrong
    // arguments: one string to showAlert, three values to scheduleNotification, a number to
    // getWidthPixels and a lone bool to postTwitterOrFacebook. Checking the arguments too makes a
    // mismatched call show up on the desktop.
    EXPECT_THROW(NativeBridge::CallStatic(activity, "getBatteryLevel"), engine::NativeCallError);
    EXPECT_THROW(NativeBridge::CallStatic(activity, "showAlert", {std::string("only a title")}),
                 engine::NativeCallError);
    EXPECT_THROW(
        NativeBridge::CallStatic(activity, "scheduleNotification", {1, std::string("t"), std::string("m")}),
        engine::NativeCallError);
    EXPECT_THROW(NativeBridge::CallStatic(activity, "getWidthPixels", {1}), engine::NativeCallError);
    EXPECT_THROW(
        NativeBridge::CallStatic(engine::DeviceClasses::kShareLibrary, "postTwitterOrFacebook", {true}),
        engine::NativeCallError);
}

TEST(LocalNotificationManager, PlansAWeekFromTheMomentFocusIsLost) {
    struct Case {
        LocalTime lost;
        LocalTime first;
    };
    // The pairs 5:59 and 6:00, and 22:59 and 23:10, lie on either side of the daytime span. Inside
    // it the first reminder comes exactly one day later; outside it, at 19:45 on the next calendar
    // day, even when focus is lost early in the morning. The last case carries the date over the
    // end of the year.
    const Case cases[] = {
        {Local(2026, 3, 10, 23, 10), Local(2026, 3, 11, 19, 45)},  // late: tomorrow evening
        {Local(2026, 3, 10, 14, 0), Local(2026, 3, 11, 14, 0)},    // daytime: one day later
        {Local(2026, 3, 10, 5, 59), Local(2026, 3, 11, 19, 45)},   // before six: tomorrow evening
        {Local(2026, 3, 10, 6, 0), Local(2026, 3, 11, 6, 0)},
        {Local(2026, 3, 10, 22, 59), Local(2026, 3, 11, 22, 59)},
        {Local(2026, 12, 31, 23, 30), Local(2027, 1, 1, 19, 45)},
    };
    for (const Case& c : cases) {
        auto plan = LocalNotificationManager::Plan(c.lost);
        // Stops the test on a wrong size, since the entries are read by index afterwards.
        ASSERT_EQ(plan.size(), 7u);
        // Compared as text so that a failure prints readable dates.
        EXPECT_EQ(LocalNotificationManager::FormatTime(plan[0].time),
                  LocalNotificationManager::FormatTime(c.first));
        EXPECT_EQ(plan[0].group, 0);
    }
    auto plan = LocalNotificationManager::Plan(Local(2026, 3, 10, 14, 0));
    // Counted from 10 March, group 1 falls on days 2, 4 and 6 at 19:45 and group 2 on days 3, 5
    // and 7 at 20:45. The plan is ordered by group and not by date, so 16 March comes before 13
    // March.
    const char* later[] = {"2026-03-12 19:45:00", "2026-03-14 19:45:00", "2026-03-16 19:45:00",
                           "2026-03-13 20:45:00", "2026-03-15 20:45:00", "2026-03-17 20:45:00"};
    for (size_t i = 0; i < 6; ++i) {
        // The index is shifted by one because plan[0] is the group 0 reminder checked above.
        EXPECT_EQ(LocalNotificationManager::FormatTime(plan[i + 1].time), later[i]);
        EXPECT_EQ(plan[i + 1].group, i < 3 ? 1 : 2);
    }
}

TEST(LocalNotificationManager, EveryFocusChangeClearsFirstAndLosingFocusPlansAgain) {
    DeviceWorld w;
    w.SetLocalNow(Local(2026, 3, 10, 23, 10));
    // Fetching the instance brings the manager into the world, so that it hears the focus changes
    // sent below.
    auto* manager = LocalNotificationManager::Instance();
    EXPECT_TRUE(w.Logged(engine::LogLevel::Info, "register apns first"));
    // Two losses with no gain between them: the second has to clear before it plans, or the device
    // would hold 14 notifications instead of 7.
    w.world.SendApplicationFocus(false);
    w.world.SendApplicationFocus(false);
    const auto& planned = w.Device().notifications();
    ASSERT_EQ(planned.size(), 7u) << "the second loss replaced the first plan";
    // From 23:10 it is 50 minutes to midnight and 19 hours 45 minutes more, which makes 1235
    // minutes or 74100 seconds.
    EXPECT_EQ(planned[0].triggerInSeconds, (20 * 60 + 35) * 60) << "23:10 to 19:45 the next day";
    // Two whole days, less the 1390 minutes already gone today, plus 1185 minutes for 19:45: 2675
    // minutes or 160500 seconds.
    EXPECT_EQ(planned[1].triggerInSeconds, (2 * 24 * 60 - 23 * 60 - 10 + 19 * 60 + 45) * 60);
    w.world.SendApplicationFocus(true);
    EXPECT_TRUE(w.Device().notifications().empty());
    EXPECT_TRUE(w.Logged(engine::LogLevel::Info, "Clear all local notifications"));

    // Regaining focus emptied the plan, so focus is lost once more to fill it. The file is read
    // without a step, so it must be written by the time this call returns.
    w.world.SendApplicationFocus(false);
    std::ifstream file(w.dataDir / engine::DesktopDevice::kNotificationsFile);
    ASSERT_TRUE(file) << "a tester reads the plan in the data directory";
    auto written = nlohmann::json::parse(file);
    ASSERT_EQ(written.size(), 7u);
    EXPECT_EQ(written[0]["title"], LocalNotificationManager::kTitle);
    EXPECT_EQ(written[0]["triggerInSeconds"], (20 * 60 + 35) * 60);
    (void)manager;
}

TEST(LocalNotificationManager, TextsComeFromTheGroupInTheDeviceLanguage) {
    DeviceWorld w;
    auto* manager = LocalNotificationManager::Instance();
    struct Case {
        const char* language;
        int group;
        std::vector<std::string> choices;
    };
    // The language picks the list and the group picks the three texts in it. Here ja gets English
    // texts, and zh-TW gets simplified Chinese ones just as zh-CN does.
    const Case cases[] = {
        {"en",
         0,
         {"I keep getting beat by enemies. COME HELP!!", "Come and expand your territory",
          "I can't win this game without your help"}},
        {"ja",
         2,
         {"Help me repel the enemy, only you can do it！", "There are too many enemies, what should I do?",
          "New reward is ready, go online to claim it!"}},
        {"zh-TW",
         1,
         {"来收能量啦，过一会就被偷了", "我们的口号就是开疆扩土探索新世界！", "这就是你梦想中的蓝色星球嘛"}},
        {"zh-CN", 0, {"快来画个小人带我飞！", "这就是传说中的能量大陆嘛", "扬帆启航，向着新大陆进发"}},
    };
    for (const Case& c : cases) {
        engine::Host::SetDeviceLanguageOverride(c.language);
        std::set<std::string> seen;
        // The draw is random, so it is repeated until all three texts are practically certain to
        // appear. With even chances, a given text stays away for 60 draws about 3 times in 100
        // billion. The set comparison also fails on a text from another group.
        for (int i = 0; i < 60; ++i) seen.insert(manager->getRandomString(c.group));
        EXPECT_EQ(seen, std::set<std::string>(c.choices.begin(), c.choices.end())) << c.language;
    }
}

}  // namespace
