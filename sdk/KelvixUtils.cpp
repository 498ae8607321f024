/*
 * Wraps the preference store, the host clock and the URL opener for the SDK layer. Stored values
 * go through PrefixedKey, so a value written here is found elsewhere only under the prefixed name.
 * Times are local_seconds in memory and 19-character text in preferences: FormatDateTime writes
 * that text, and ParseDateTime reads it back or throws. The first-time checks, the new-user test
 * and the saved times are built on these helpers and share one set of key names.
 */
#include "sdk/KelvixUtils.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/host/PlayerPrefs.h"
#include "engine/host/UrlOpener.h"
#include "sdk/StaticStringsKey.h"
#include "sdk/StaticStringsPlayerPrefs.h"
#include "sdk/analytics/KelvixAnalyticsManager.h"
#include "util/Format.h"

using namespace std::chrono;

namespace {

std::string Lower(std::string s) {
    // The cast to unsigned char is needed: std::tolower is undefined for negative values, which a
    // plain char may hold for non-ASCII bytes.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string KelvixUtils::PrefixedKey(const std::string& key) {
    return Format("{0}{1}", StaticStringsPlayerPrefs::KELVIX_PREFIX, key);
}

int KelvixUtils::GetPlayerPrefsIntByKey(const std::string& key, int defaultValue) {
    return engine::PlayerPrefs::GetInt(PrefixedKey(key), defaultValue);
}

std::string KelvixUtils::GetPlayerPrefsStringByKey(const std::string& key, const std::string& defaultValue) {
    return engine::PlayerPrefs::GetString(PrefixedKey(key), defaultValue);
}

void KelvixUtils::SavePlayerPrefsIntByKeyValue(const std::string& key, int newValue) {
    engine::PlayerPrefs::SetInt(PrefixedKey(key), newValue);
    // Written at the end of the frame, with the other keys the frame stores.
    engine::PlayerPrefs::SaveSoon();
}

void KelvixUtils::SavePlayerPrefsStringByKeyValue(const std::string& key, const std::string& newValue) {
    engine::PlayerPrefs::SetString(PrefixedKey(key), newValue);
    engine::PlayerPrefs::SaveSoon();
}

bool KelvixUtils::IfFirstCheckPlayerPrefs(const std::string& key) {
    // The old value is read before 1 is stored; in the other order every call would answer false.
    bool first = GetPlayerPrefsIntByKey(key, 0) == 0;
    SavePlayerPrefsIntByKeyValue(key, 1);
    return first;
}

// An absolute tolerance, exclusive at both ends; NaN equals nothing. From 16 upward neighbouring
// floats are more than 1e-6 apart, so there only identical values pass.
bool KelvixUtils::FloatEqual(float a, float b) { return a - b > -1e-6f && a - b < 1e-6f; }
bool KelvixUtils::equalDouble(double a, double b) { return a - b > -1e-6 && a - b < 1e-6; }

std::string KelvixUtils::SystemLanguageName() {
    std::string tag = Lower(engine::Host::DeviceLanguage());
    // A language matches as the whole tag or up to a hyphen: "ja" and "ja-jp" are Japanese, "jax"
    // is not.
    auto is = [&](const char* lang) {
        std::string l = lang;
        return tag == l || tag.rfind(l + "-", 0) == 0;
    };
    if (is("zh")) {
        // Traditional markers are tried first, and a tag with none of the listed markers stays
        // plain "Chinese". IsCN relies on all three names containing "chinese" once lowered.
        for (const char* t : {"-tw", "-hk", "-mo", "-hant"})
            if (tag.find(t) != std::string::npos) return "ChineseTraditional";
        for (const char* s : {"-cn", "-sg", "-hans"})
            if (tag.find(s) != std::string::npos) return "ChineseSimplified";
        return "Chinese";
    }
    if (is("ja")) return "Japanese";
    if (is("en")) return "English";
    return "Unknown";
}

bool KelvixUtils::IsCN() { return Lower(SystemLanguageName()).find("chinese") != std::string::npos; }

KelvixUtils::LocalDateTime KelvixUtils::Now() {
    auto utc = engine::Host::NowUtc();
    // The offset is asked for this instant rather than assumed constant, since it can change with
    // daylight saving time.
    auto secs = floor<seconds>(utc.time_since_epoch()) + seconds(engine::Host::LocalUtcOffsetSeconds(utc));
    return LocalDateTime(secs);
}

std::string KelvixUtils::FormatDateTime(LocalDateTime t) {
    auto day = floor<days>(t);
    year_month_day ymd{day};
    hh_mm_ss hms{t - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return text;
}

KelvixUtils::LocalDateTime KelvixUtils::ParseDateTime(const std::string& text, const std::string& where) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    // %n gives the number of characters consumed, so trailing text fails. The widths are only
    // maxima; the length of 19 rejects unpadded forms such as "2024-1-5 7:03:09".
    bool shaped =
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) == 6 &&
        used == static_cast<int>(text.size()) && text.size() == 19;
    year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    if (!shaped || !ymd.ok() || h > 23 || mi > 59 || s > 59)
        throw KelvixDateError(where + ": \"" + text +
                              "\" is not a date and time of the form yyyy-MM-dd HH:mm:ss");
    return local_days(ymd) + hours(h) + minutes(mi) + seconds(s);
}

void KelvixUtils::SaveCurrTime2PlayerPrefs(const std::string& key) {
    SavePlayerPrefsStringByKeyValue(key, FormatDateTime(Now()));
}

void KelvixUtils::SaveCurrTime2PlayerPrefsWithStringDate(const std::string& key, const std::string& dateStr) {
    SavePlayerPrefsStringByKeyValue(key, dateStr);
}

KelvixUtils::LocalDateTime KelvixUtils::GetDateTimeFromPlayerPrefs(const std::string& key) {
    std::string text = GetPlayerPrefsStringByKey(key, "");
    if (text.empty()) return local_days(year(1990) / 1 / 1);
    return ParseDateTime(text, "preference " + PrefixedKey(key));
}

int KelvixUtils::DayOfYear() {
    auto today = floor<days>(Now());
    year_month_day ymd{today};
    // Days since 1 January plus one: 1 February gives 31 + 1 = 32.
    return static_cast<int>((today - local_days(ymd.year() / 1 / 1)).count()) + 1;
}

bool KelvixUtils::isNewUser() {
    std::string first = GetPlayerPrefsStringByKey(StaticStringsPlayerPrefs::FirstLoginTime, "");
    if (first.empty()) {
        engine::Log::Info("存的值为空，为新用户");
        return true;
    }
    LocalDateTime now = Now();
    engine::Log::Info("读取出来的值： " + first + " ， 现在的时间值：" + FormatDateTime(now));
    LocalDateTime then =
        ParseDateTime(first, "preference " + PrefixedKey(StaticStringsPlayerPrefs::FirstLoginTime));
    // Fractional minutes: 23 h 59 min 30 s is 1439.5, still new, and exactly 24 h is not. A clock
    // set back before the stored time gives a negative span, which also counts as new.
    double totalMinutes = duration<double, std::ratio<60>>(now - then).count();
    engine::Log::Info(Format("timeSpan.Seconds : {0}", totalMinutes));
    if (totalMinutes >= 1440) {
        engine::Log::Info("不是新用户了");
        return false;
    }
    engine::Log::Info("是新用户");
    return true;
}

void KelvixUtils::OpenUrl(const std::string& url) {
    if (!engine::UrlOpener::Open(url)) engine::Log::Warning("KelvixUtils: could not open " + url);
}

void KelvixUtils::OpenPrivacyURL() { OpenUrl(StaticStringsKey::PrivacyUrl()); }

void KelvixUtils::JoinQQGroup() { OpenUrl(StaticStringsKey::QQGroupUrl()); }

void KelvixUtils::OpenMoreGames() { OpenUrl(StaticStringsKey::MoreGamesUrl()); }

void KelvixUtils::OpenReviewURL() {
    std::string url = StaticStringsKey::REVIEW_URL() + StaticStringsKey::ApplicationId();
    engine::Log::Info("Review url = " + url);
    OpenUrl(url);
}

void KelvixUtils::OpenSystemReviewPop() { engine::Log::Info("游戏内跳出评价"); }

void KelvixUtils::InitTenjinFirst() {
    KelvixAnalyticsManager::Instance()->InitTenjinInner();
    SavePlayerPrefsIntByKeyValue(StaticStringsPlayerPrefs::HasInitTenjinFirst, 1);
}

// IfFirstCheckPlayerPrefs stores its flag before the event goes out, so later calls with the same
// key send nothing. The flag lives among the other integer preferences, so an eventKey must not
// equal one of their keys.
void KelvixUtils::LogFirstEvent(KelvixLogType logType, const std::string& eventKey) {
    if (IfFirstCheckPlayerPrefs(eventKey))
        KelvixAnalyticsManager::Instance()->LogEvent(logType, eventKey, "");
}
