/*
 * Paces interstitials by three tests in a fixed order: a stored opportunity count, a count held in
 * memory, and the game time since an ad last closed. CanShow stops at the first test that refuses.
 * Asking also counts the opportunity, so it must be called once for each. StartTimer feeds the
 * third test.
 */
#include "sdk/KelvixInterstitialTimer.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "sdk/KelvixSDKManager.h"
#include "sdk/KelvixUtils.h"
#include "sdk/StaticOnlineParams.h"
#include "sdk/StaticStringsPlayerPrefs.h"
#include "util/Format.h"

using engine::Log;
using Prefs = StaticStringsPlayerPrefs;

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

// The stored count is compared before it is raised: with N = 2 the first two opportunities read 0
// and 1 and are refused, and the third reads 2 and passes. A type other than IV1 and IV2 stores
// nothing and is refused.
bool KelvixInterstitialTimer::CheckIfReachFirstNTimes(IVType ivType) {
    bool reached = false;
    if (ivType == IVType::IV1 || ivType == IVType::IV2) {
        const bool one = ivType == IVType::IV1;
        const char* key = one ? Prefs::IV1ReachTimes : Prefs::IV2ReachTimes;
        const int r = KelvixUtils::GetPlayerPrefsIntByKey(key, 0);
        auto& params = StaticOnlineParams::Current();
        const int n = (one ? params.IV1_PreTimesN_OnlineParam : params.IV2_PreTimesN_OnlineParam).IntValue();
        reached = r >= n;
        if (!reached)
            Log::Info(
                Format(one ? "[KelvixInterstitialTimer]插屏，iv1, 触达次数不够。当前已触达插屏点次数：{0}"
                           : "[KelvixInterstitialTimer]插屏，IV2, 触达次数不够。当前已触达插屏点次数：{0}",
                       r));
        else if (one)
            Log::Info(Format(
                "[KelvixInterstitialTimer]插屏 IV1 触达次数够了, reachTimes01 : {0} ，需要达到次数:{1}", r,
                n));
        else
            Log::Info(Format("[KelvixInterstitialTimer]插屏 IV2 触达次数够了, reachTimes02 : {0}", r));
        // Saved after a refusal and a pass alike, so the count keeps growing beyond N.
        KelvixUtils::SavePlayerPrefsIntByKeyValue(key, r + 1);
    }
    Log::Info(std::string("[KelvixInterstitialTimer]Check 前N次不弹出插屏广告，是否到达N次了 ：") +
              TrueFalse(reached));
    return reached;
}

bool KelvixInterstitialTimer::CanShow(IVType ivType) {
    if (!CheckIfReachFirstNTimes(ivType)) {
        Log::Info(
            "[KelvixInterstitialTimer]Check 「前N次不展示插屏」 条件是否满足 : False，直接返回。不播插屏。");
        return false;
    }
    // Only IV1 and IV2 get past the first-N rule.
    const bool one = ivType == IVType::IV1;
    int& count = one ? IV1Times : IV2Times;
    auto& params = StaticOnlineParams::Current();

    const char* firstKey = one ? Prefs::HasFirstShowIV1 : Prefs::HasFirstShowIV2;
    const int first = KelvixUtils::GetPlayerPrefsIntByKey(firstKey, 0);
    // Stored before the time test, so the first opportunity past N uses up its exemption from the
    // M count even if the time test then refuses it.
    KelvixUtils::SavePlayerPrefsIntByKeyValue(firstKey, 1);
    if (first != 0) {
        ++count;
        const int m = (one ? params.IV1_PerM_OnlineParam : params.IV2_PerM_OnlineParam).IntValue();
        if (count < m) {
            Log::Info(
                Format("[KelvixInterstitialTimer] Check 「2次插屏间隔次数」 "
                       "条件是否满足：False，直接返回。不播插屏。"
                       "当前次数：{0}, 需要达到次数：{1}",
                       count, m));
            return false;
        }
        Log::Info(Format(
            "[KelvixInterstitialTimer]达到间隔次数，可进行最小时间间隔检测。当前次数：{0}, 需要达到次数：{1}",
            count, m));
        // Cleared before the time test: with M = 3, counts 1 and 2 are refused, the third goes on,
        // and if too little time has passed the counting starts over.
        count = 0;
    }

    const float l = (one ? params.IV1_MinTimeL_OnlineParam : params.IV2_MinTimeL_OnlineParam).FloatValue();
    const float now = engine::Time::time();
    // Strictly more than L, so with L = 30 a gap of exactly 30 is refused. Until an ad has closed
    // in this launch, startedTime is 0 and the gap equals the game clock.
    const bool ok = now - startedTime > l;
    Log::Info(std::string("[KelvixInterstitialTimer] Check 「2次插屏最小间隔时间」 条件是否满足：") +
              TrueFalse(ok));
    Log::Info(
        Format("[KelvixInterstitialTimer] 判断插屏间隔时间 : {0} , 当前时间：{1} , 上次开始时间 ：{2} "
               "，所需要的间隔时间: {3}",
               now - startedTime, now, startedTime, l));
    if (ok) count = 0;
    return ok;
}

void KelvixInterstitialTimer::StartTimer() {
    startedTime = engine::Time::time();
    Log::Info(Format("[KelvixInterstitialTimer] 开始播插屏/激励视频，开始播广告计时:{0}", startedTime));
}

RADISH_COMPONENT(KelvixInterstitialTimer, engine::Component) {
    t.Field("IV1Times", &KelvixInterstitialTimer::IV1Times)
        .Field("IV2Times", &KelvixInterstitialTimer::IV2Times)
        .Field("startedTime", &KelvixInterstitialTimer::startedTime);
}
