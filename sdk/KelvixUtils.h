#pragma once
// The SDK layer's shared operations: its stored values (every key gets the "Kelvix_" prefix
// and is written to storage at once), dates on the host clock, links, and the new-user test.
//
// Dates are stored as local date and time text in one fixed form, "yyyy-MM-dd HH:mm:ss"
// (the desktop's culture); text in another form raises a clear error where it is read.
#include <chrono>
#include <stdexcept>
#include <string>

#include "sdk/analytics/KelvixLogType.h"

struct KelvixDateError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class KelvixUtils {
public:
    using LocalDateTime = std::chrono::local_seconds;

    static int GetPlayerPrefsIntByKey(const std::string& key, int defaultValue);
    static std::string GetPlayerPrefsStringByKey(const std::string& key, const std::string& defaultValue);
    static void SavePlayerPrefsIntByKeyValue(const std::string& key, int newValue);
    static void SavePlayerPrefsStringByKeyValue(const std::string& key, const std::string& newValue);
    // True the first time for `key`; stores 1 either way.
    static bool IfFirstCheckPlayerPrefs(const std::string& key);

    static bool FloatEqual(float a, float b);
    static bool equalDouble(double a, double b);

    // The device's system language is a Chinese one.
    static bool IsCN();
    // The system language's name ("ChineseSimplified", "Japanese", "English", ...).
    static std::string SystemLanguageName();

    // Now on the host clock, as local date and time.
    static LocalDateTime Now();
    static std::string FormatDateTime(LocalDateTime t);
    // Throws KelvixDateError naming `where` when `text` is not in the stored form.
    static LocalDateTime ParseDateTime(const std::string& text, const std::string& where);
    static void SaveCurrTime2PlayerPrefs(const std::string& key);
    static void SaveCurrTime2PlayerPrefsWithStringDate(const std::string& key, const std::string& dateStr);
    // 1990-01-01 00:00:00 when nothing is stored.
    static LocalDateTime GetDateTimeFromPlayerPrefs(const std::string& key);
    // Day of the year of the host clock's local date, 1 to 366.
    static int DayOfYear();

    // New for the first 24 hours after the first launch.
    static bool isNewUser();

    static void OpenUrl(const std::string& url);
    static void OpenPrivacyURL();
    static void JoinQQGroup();
    static void OpenReviewURL();
    static void OpenSystemReviewPop();
    static void OpenMoreGames();

    // Connects the attribution service now, once recorded under "HasInitTenjinFirst".
    static void InitTenjinFirst();
    // Sends `eventKey` the first time only (a prefixed flag of that name).
    static void LogFirstEvent(KelvixLogType logType, const std::string& eventKey);

    // The prefixed preference name of `key`.
    static std::string PrefixedKey(const std::string& key);
};
