/*
 * Rebuilds the schedule of reminders on each change of focus. Losing focus runs Plan for the
 * current local time, draws a text for each entry and hands it to the device as a delay in
 * seconds. Plan and FormatTime depend on their argument alone, while the other steps read the
 * host's clock, the device language or the random generator.
 */
#include "platform/LocalNotificationManager.h"

#include <array>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/host/Host.h"
#include "platform/NativeUtils.h"

namespace {

// Each string holds all alternatives of one language, joined by kSeparator and taken apart in
// getRandomString.
struct TextGroup {
    const char* chinese;
    const char* english;
};

// Indexed by PlannedNotification::group, so the order of the entries matters. The number of
// alternatives is counted after splitting and may differ between languages.
const std::array<TextGroup, 3> kTexts = {{
    {"快来画个小人带我飞！|||这就是传说中的能量大陆嘛|||扬帆启航，向着新大陆进发",
     "I keep getting beat by enemies. COME HELP!!|||Come and expand your territory|||I can't win this game "
     "without "
     "your help"},
    {"来收能量啦，过一会就被偷了|||我们的口号就是开疆扩土探索新世界！|||这就是你梦想中的蓝色星球嘛",
     "For our homeland, you must defeat the enemy！|||New challenge has been unlocked.|||You are a true "
     "warrior who "
     "defeated the enemy"},
    {"星球崛起，见证奇迹|||谢谢你赋予我生命，请对我负责|||能量收益已经爆满，上线领取一波？",
     "Help me repel the enemy, only you can do it！|||There are too many enemies, what should I do?|||New "
     "reward is "
     "ready, go online to claim it!"},
}};

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    // The rest after the last separator is added even when empty, so the result has at least one
    // part: "a|||b" gives "a" and "b", and "a" gives just "a".
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

void LocalNotificationManager::Awake() { RegisterLocalNotification(); }

void LocalNotificationManager::RegisterLocalNotification() { engine::Log::Info("register apns first"); }

void LocalNotificationManager::OnApplicationFocus(bool focused) {
    // Clearing comes first in both directions; without it, each loss of focus would add another
    // week on top of the last.
    ClearAllLocalNotifications();
    if (!focused) LocalAddCommonLocalNotifications();
}

void LocalNotificationManager::ClearAllLocalNotifications() {
    engine::Log::Info("Clear all local notifications");
    NativeUtils::CancelAllNotifications();
}

std::vector<LocalNotificationManager::PlannedNotification> LocalNotificationManager::Plan(LocalTime now) {
    using namespace std::chrono;
    // Local midnight, from which the hour and the evening times are counted.
    const auto today = floor<days>(now);
    const int hour = static_cast<int>(duration_cast<hours>(now - today).count());
    const auto evening = hours(19) + minutes(45), lateEvening = hours(20) + minutes(45);
    std::vector<PlannedNotification> plan;
    // Focus lost at 14:10 plans tomorrow 14:10. At 23:30, or at 2:00, it plans 19:45 on the next
    // calendar day, which keeps the reminder out of the night.
    plan.push_back({hour < 6 || hour > 22 ? today + days(1) + evening : now + days(1), 0});
    for (int d : {2, 4, 6}) plan.push_back({today + days(d) + evening, 1});
    // The plan is ordered by group, not by time: days 2, 4, 6 come before 3, 5, 7.
    for (int d : {3, 5, 7}) plan.push_back({today + days(d) + lateEvening, 2});
    return plan;
}

void LocalNotificationManager::LocalAddCommonLocalNotifications() {
    for (const PlannedNotification& p : Plan(LocalNow()))
        AddLocalNotification(getRandomString(p.group), p.time);
}

std::string LocalNotificationManager::getRandomString(int indexFlg) const {
    // A group outside 0 to 2 throws std::out_of_range; a negative one becomes a huge index and
    // throws too.
    const TextGroup& group = kTexts.at(static_cast<size_t>(indexFlg));
    std::vector<std::string> choices = Split(isChinese() ? group.chinese : group.english, kSeparator);
    // The upper bound must be exclusive, as an index equal to the size would lie past the end.
    return choices[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(choices.size())))];
}

void LocalNotificationManager::AddLocalNotification(const std::string& pushInfo, LocalTime time) {
    engine::Log::Info("Local notification at " + FormatTime(time) + ": " + pushInfo);
    // The device takes a delay, so the clock is read again here: at 23:30, tomorrow 19:45 is 20
    // hours 15 minutes away, or 72900 seconds.
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time - LocalNow()).count();
    // Clearing does not reset the ids. One plan has seven entries, so the first uses 1 to 7 and
    // the next 8 to 14.
    NativeUtils::ScheduleNotification(static_cast<int>(seconds), kTitle, pushInfo, nextId_++);
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test:
// "zh-CN" passes, "en" does not.
bool LocalNotificationManager::isChinese() { return engine::Host::DeviceLanguage().rfind("zh", 0) == 0; }

std::string LocalNotificationManager::FormatTime(LocalTime time) {
    using namespace std::chrono;
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

LocalNotificationManager::LocalTime LocalNotificationManager::LocalNow() {
    auto utc = engine::Host::NowUtc();
    // The offset is added to the UTC seconds, so the result reads as wall-clock time: with an
    // offset of 28800, 12:00 UTC becomes 20:00.
    auto seconds = std::chrono::floor<std::chrono::seconds>(utc).time_since_epoch() +
                   std::chrono::seconds(engine::Host::LocalUtcOffsetSeconds(utc));
    return LocalTime(seconds);
}

RADISH_COMPONENT(LocalNotificationManager, engine::Component) {}
