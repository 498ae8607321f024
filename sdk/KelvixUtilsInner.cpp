/*
 * Counts launch days up to two in preferences and sends an event when the second directly follows
 * the first. A launch is marked under its day-of-year number as the key, and the stored count
 * decides whether the check still runs. SaveFirstLoginTime separately fixes the time that
 * KelvixUtils::isNewUser reads.
 */
#include "sdk/KelvixUtilsInner.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "sdk/KelvixAnalyticsCalls.h"
#include "sdk/KelvixUtils.h"
#include "sdk/StaticStringsPlayerPrefs.h"

using engine::Log;

void KelvixUtilsInner::Check2DaysLogin() {
    const int count = KelvixUtils::GetPlayerPrefsIntByKey(StaticStringsPlayerPrefs::KelvixLoginCount, 0);
    if (count == 2) {
        Log::Info("已经符合条件上报过了，不进行后续判断");
        return;
    }
    isFirstDayLogin = true;
    const int dayOfYear = KelvixUtils::DayOfYear();
    const std::string today = std::to_string(dayOfYear);
    Log::Info("todayKey : " + today);
    if (KelvixUtils::GetPlayerPrefsIntByKey(today, 0) == 0) {
        Log::Info("今天为首次登陆");
        KelvixUtils::SavePlayerPrefsIntByKeyValue(today, 1);
        // On 1 January this is "0", which no launch ever stores.
        const std::string lastDay = std::to_string(dayOfYear - 1);
        Log::Info("lastDay : " + lastDay);
        // A first launch on day 40 stores "40" and makes the count 1. A launch on day 41 finds
        // "40" and sends the event; one on day 45 does not, yet the count becomes 2 and ends the
        // checks.
        if (count == 1 && KelvixUtils::GetPlayerPrefsIntByKey(lastDay, 0) == 1) {
            Log::Info("次日启动：之前没有上报过，符合条件。可以上报");
            isFirstDayLogin = false;
            KelvixAnalyticsCalls::TenjinEvent("next_day_login");
        }
        Log::Info("本地保存登陆天数+1");
        KelvixUtils::SavePlayerPrefsIntByKeyValue(StaticStringsPlayerPrefs::KelvixLoginCount, count + 1);
    }
    Log::Info(isFirstDayLogin ? "是第一天登录" : "不 是第一天登录");
}

void KelvixUtilsInner::SaveFirstLoginTime() {
    const int flag = KelvixUtils::GetPlayerPrefsIntByKey(StaticStringsPlayerPrefs::FirstLoginFlag, 0);
    KelvixUtils::SavePlayerPrefsIntByKeyValue(StaticStringsPlayerPrefs::FirstLoginFlag, 1);
    // Written only while the flag was still 0, so later launches keep the first time.
    if (flag == 0) KelvixUtils::SaveCurrTime2PlayerPrefs(StaticStringsPlayerPrefs::FirstLoginTime);
}

RADISH_COMPONENT(KelvixUtilsInner, engine::Component) {
    t.Field("isFirstDayLogin", &KelvixUtilsInner::isFirstDayLogin);
}
