#pragma once
// The steps of the analytics start-up that belong to the SDK layer above this library (online
// parameters, launch days, the ad layer's facade). That layer fills them when it loads; an
// empty step is skipped, so analytics runs on its own in tests and tools.
#include <functional>

struct AnalyticsLayerHooks {
    // The analytics layer's start as the SDK facade runs it (KelvixSDKManager::initAnalytics:
    // its own managers, then KelvixAnalyticsManager::Init). Empty: KelvixAnalyticsManager::Init.
    static inline std::function<void()> initAnalytics;

    // StaticOnlineParams::InitData, StaticOnlineParams::Init, StaticOnlineParams::parseGameOnlineConfig.
    static inline std::function<void()> onlineParamsInitData;
    static inline std::function<void()> onlineParamsInit;
    static inline std::function<void()> parseGameOnlineConfig;

    // KelvixUtilsInner::Check2DaysLogin, KelvixUtilsInner::SaveFirstLoginTime.
    static inline std::function<void()> check2DaysLogin;
    static inline std::function<void()> saveFirstLoginTime;
};
