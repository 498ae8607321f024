#pragma once
// Starts the three analytics services and sends the game's events to them: Umeng (gameplay
// and ad events with text parameters), GameAnalytics (started, no events of the game's own)
// and Tenjin (attribution). The ad layer and the stage flow reach it through
// KelvixSDKManager and SDKUtilityTool; Init runs once, from the SDK layer's start.
//
//   KelvixAnalyticsManager::Instance()->LogEventByUmeng("stage_start", "stage_level", "3");
#include <functional>
#include <string>

#include "sdk/analytics/AnalyticsClients.h"
#include "sdk/analytics/KelvixLogType.h"
#include "sdk/base/KelvixSingletonComponent.h"

class KelvixAnalyticsManager : public Kelvix::GameLogic::KelvixSingletonComponent<KelvixAnalyticsManager> {
public:
    // The steps of the start that belong to the SDK layer above this library (online parameters,
    // launch days); KelvixSDKManager::initAnalytics hands them to Init. An empty step is skipped,
    // so analytics also runs on its own.
    struct StartSteps {
        std::function<void()> onlineParamsInitData;   // StaticOnlineParams::InitData
        std::function<void()> onlineParamsInit;       // StaticOnlineParams::Init
        std::function<void()> parseGameOnlineConfig;  // StaticOnlineParams::parseGameOnlineConfig
        std::function<void()> check2DaysLogin;        // KelvixUtilsInner::Check2DaysLogin
        std::function<void()> saveFirstLoginTime;     // KelvixUtilsInner::SaveFirstLoginTime
    };

    // Starts the services between the SDK layer's steps, which are kept for the remote config.
    void Init(StartSteps steps = {});
    void InitUmeng();
    void InitGA();
    // Tenjin is not connected by Init; the SDK layer asks for it.
    void InitTenjin();
    void InitTenjinInner();

    // GameAnalytics design event and/or Tenjin event, by the flags of `logType`. An empty
    // `eventName` sends nothing.
    void LogEvent(KelvixLogType logType, const std::string& eventName, const std::string& label);

    // Umeng events. An empty name, key or value sends nothing; only the map form says so in
    // the log ("UMENG Event Sort is Empty!"). An empty map sends the event without parameters.
    void LogEventByUmeng(const std::string& eventSort);
    void LogEventByUmeng(const std::string& eventSort, const UmengParams& eventDic);
    void LogEventByUmeng(const std::string& eventSort, const std::string& key, const std::string& value);
    void LogEventByUmeng(const std::string& eventSort, const std::string& key01, const std::string& value01,
                         const std::string& key02, const std::string& value02);
    // "ad_button_show" at the position `adShow`; nothing when it is empty.
    void LogEventByUmengAdShow(const std::string& adShow);

    void GetRemoteConfigOnline();

private:
    StartSteps steps_;
};
