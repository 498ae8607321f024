#pragma once
// The SDK layer's online parameters (interstitial pacing, new-user counts, the name
// registration switch): built-in defaults, cached remote values loaded by Init(). Each world
// has its own set, as each launch of the game has.
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "sdk/KelvixOnlineParam.h"
#include "sdk/base/KelvixSingletonComponent.h"

class StaticOnlineParams : public Kelvix::GameLogic::KelvixSingletonComponent<StaticOnlineParams> {
public:
    // The parameters of one world (one launch): built-in values until Init() takes the cached ones.
    struct Params : engine::WorldSystem {
        KelvixOnlineParam NewUserAdsCountOnlineParams{"NewUserAdsCount", "15", true};
        KelvixOnlineParam IV1_PreTimesN_OnlineParam{"IV1_PreTimesN", "2", true};
        KelvixOnlineParam IV1_PerM_OnlineParam{"IV1_PerM", "1", true};
        KelvixOnlineParam IV1_MinTimeL_OnlineParam{"IV1_MinTimeL", "0", true};
        KelvixOnlineParam IV2_PreTimesN_OnlineParam{"IV2_PreTimesN", "1", true};
        KelvixOnlineParam IV2_PerM_OnlineParam{"IV2_PerM", "2", true};
        KelvixOnlineParam IV2_MinTimeL_OnlineParam{"IV2_MinTimeL", "15", true};
        KelvixOnlineParam NewUserRVCountOnlineParams{"NewUserRVCount", "6", true};
        KelvixOnlineParam NewUserPassXLevelOnlineParams{"NewUserPassXLevel", "15", true};
        KelvixOnlineParam IntersADTimeCount{"position1_count", "60", true};
        KelvixOnlineParam IntersADStartTimeCount{"position2_count", "60", true};
        KelvixOnlineParam NameRegistration{"NameRegistration", "0", true};

        // The seven pacing and count parameters first; InitData() appends the other five.
        std::vector<KelvixOnlineParam*> onlineParamsList{
            &NewUserAdsCountOnlineParams, &IV1_PerM_OnlineParam, &IV1_MinTimeL_OnlineParam,
            &IV1_PreTimesN_OnlineParam,   &IV2_PerM_OnlineParam, &IV2_MinTimeL_OnlineParam,
            &IV2_PreTimesN_OnlineParam};

        Params() = default;
        Params(const Params&) = delete;  // the list points into this object
        Params& operator=(const Params&) = delete;
    };
    static Params& Current();

    static void InitData();
    static void Init() { InitAllGameParams(); }
    static void InitAllParams() { InitAllGameParams(); }
    // Each parameter in list order takes its cached value (or keeps its current one).
    static void InitAllGameParams();
    static void parseGameOnlineConfig();
    static void SaveOnlineValue2Local(const std::string& key, const std::string& value);
    static std::string GetOnlineValueFromLocal(const std::string& key, const std::string& defaultValue);
};
