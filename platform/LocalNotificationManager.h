#pragma once
// The re-engagement notifications: whenever the game gains or loses focus the planned
// notifications are cleared, and when it loses focus a week of them is planned again, in local
// time:
//   - the next-day one (text group 0): tomorrow at 19:45 when focus is lost before 6:00 or
//     after 22:59, else exactly one day later;
//   - days 2, 4 and 6 at 19:45 (group 1), days 3, 5 and 7 at 20:45 (group 2).
// Each text group holds three alternatives, one drawn at random, in Chinese when the device
// language is Chinese and in English otherwise. Each entry is logged and handed to the device
// (NativeUtils::ScheduleNotification, in seconds from now). Main thread only.
#include <chrono>
#include <string>
#include <vector>

#include "sdk/base/KelvixSingletonComponent.h"

class LocalNotificationManager
    : public Kelvix::GameLogic::KelvixSingletonComponent<LocalNotificationManager> {
public:
    using LocalTime = std::chrono::local_time<std::chrono::seconds>;
    struct PlannedNotification {
        LocalTime time;
        int group;  // the text group, 0 to 2
    };
    static constexpr const char* kTitle = "Radish Ascent";
    static constexpr const char* kSeparator = "|||";

    void Awake() override;
    void OnApplicationFocus(bool focused) override;

    void Init() {}
    void ClearAllLocalNotifications();
    void LocalAddCommonLocalNotifications();
    // One of the group's alternatives, in the device language.
    std::string getRandomString(int indexFlg) const;
    // Logs the entry as "yyyy-MM-dd HH:mm:ss" and hands it to the device.
    void AddLocalNotification(const std::string& pushInfo, LocalTime time);
    static bool isChinese();

    // The plan for focus lost at `now`, in the order it is handed on.
    static std::vector<PlannedNotification> Plan(LocalTime now);
    static std::string FormatTime(LocalTime time);
    // The local time now, from the host's clock.
    static LocalTime LocalNow();

private:
    void RegisterLocalNotification();
    int nextId_ = 1;
};
