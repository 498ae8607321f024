#pragma once
// The SDK layer's online parameters (interstitial pacing, new-user counts, the name
// registration switch): built-in defaults, cached remote values loaded by Init().
#include <string>
#include <vector>

#include "sdk/KelvixOnlineParam.h"
#include "sdk/base/KelvixSingletonComponent.h"

class StaticOnlineParams : public Kelvix::GameLogic::KelvixSingletonComponent<StaticOnlineParams> {
public:
    static inline KelvixOnlineParam NewUserAdsCountOnlineParams{"NewUserAdsCount", "15", true};
    static inline KelvixOnlineParam IV1_PreTimesN_OnlineParam{"IV1_PreTimesN", "2", true};
    static inline KelvixOnlineParam IV1_PerM_OnlineParam{"IV1_PerM", "1", true};
    static inline KelvixOnlineParam IV1_MinTimeL_OnlineParam{"IV1_MinTimeL", "0", true};
    static inline KelvixOnlineParam IV2_PreTimesN_OnlineParam{"IV2_PreTimesN", "1", true};
    static inline KelvixOnlineParam IV2_PerM_OnlineParam{"IV2_PerM", "2", true};
    static inline KelvixOnlineParam IV2_MinTimeL_OnlineParam{"IV2_MinTimeL", "15", true};
    static inline KelvixOnlineParam NewUserRVCountOnlineParams{"NewUserRVCount", "6", true};
    static inline KelvixOnlineParam NewUserPassXLevelOnlineParams{"NewUserPassXLevel", "15", true};
    static inline KelvixOnlineParam IntersADTimeCount{"position1_count", "60", true};
    static inline KelvixOnlineParam IntersADStartTimeCount{"position2_count", "60", true};
    static inline KelvixOnlineParam NameRegistration{"NameRegistration", "0", true};

    // The seven pacing and count parameters first; InitData() appends the other five.
    static inline std::vector<KelvixOnlineParam*> onlineParamsList{
        &NewUserAdsCountOnlineParams, &IV1_PerM_OnlineParam, &IV1_MinTimeL_OnlineParam, &IV1_PreTimesN_OnlineParam,
        &IV2_PerM_OnlineParam,        &IV2_MinTimeL_OnlineParam, &IV2_PreTimesN_OnlineParam};

    static void InitData();
    static void Init() { InitAllGameParams(); }
    static void InitAllParams() { InitAllGameParams(); }
    // Each parameter in list order takes its cached value (or keeps its current one).
    static void InitAllGameParams();
    static void parseGameOnlineConfig();
    static void SaveOnlineValue2Local(const std::string& key, const std::string& value);
    static std::string GetOnlineValueFromLocal(const std::string& key, const std::string& defaultValue);

    // Back to the state of a fresh launch: built-in values, the first seven in the list
    // (tests run several launches in one process).
    static void RestoreBuiltInDefaults();
};
