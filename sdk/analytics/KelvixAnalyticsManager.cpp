/*
 * Starts the Umeng and GameAnalytics clients, connects Tenjin on request, and turns the game's
 * event calls into client calls. Init stores the caller's steps in steps_ and runs four of them
 * around the service start; the fifth waits there for GetRemoteConfigOnline. The Umeng overloads
 * that take keys and values check them for empty text and then go through the UmengParams
 * overload, which rejects repeated keys and does the sending. LogEvent is a separate path that
 * picks GameAnalytics, Tenjin or both by flag.
 */
#include "sdk/analytics/KelvixAnalyticsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/host/Host.h"
#include "sdk/analytics/AnalyticsKeys.h"
#include "sdk/analytics/GameAnalytics.h"
#include "sdk/analytics/StaticStringsEvent.h"

namespace {

// Calling an empty std::function throws std::bad_function_call, so a step that was not supplied is
// passed over here.
void Run(const std::function<void()>& step) {
    if (step) step();
}

}  // namespace

void KelvixAnalyticsManager::Init(StartSteps steps) {
    // Stored before anything runs, because the Run calls below and the later GetRemoteConfigOnline
    // read the steps from this member.
    steps_ = std::move(steps);
    engine::Log::Info("[KelvixAnalyticsManager] Init");
    Run(steps_.onlineParamsInitData);
    InitUmeng();
    InitGA();
    // The cached online values are loaded only after the services are up.
    Run(steps_.onlineParamsInit);
    // The launch-day check may send "next_day_login", so it needs Tenjin's client (made on
    // demand) but not its connection.
    Run(steps_.check2DaysLogin);
    Run(steps_.saveFirstLoginTime);
}

void KelvixAnalyticsManager::InitUmeng() {
    auto& umeng = AnalyticsClients::Umeng();
    umeng.Start(AnalyticsKeys::UMENG_APPKEY(), AnalyticsKeys::UMENG_CHANNELID);
    umeng.SetLogEnabled(false);
}

void KelvixAnalyticsManager::InitGA() {
    // A component already in the scene only stops a second object from being created; the client
    // below is started in both cases.
    if (!engine::FindObjectOfType<GameAnalytics>()) {
        engine::GameObject* go = engine::GameObject::Create("GameAnalytics");
        go->transform()->SetParent(transform(), false);
        go->AddComponent<GA_SpecialEvents>();
        go->AddComponent<GameAnalytics>();
    } else {
        engine::Log::Warning(
            "A GameAnalytics object already exists in this scene - you should never have more than one per "
            "scene!");
    }
    auto& ga = AnalyticsClients::GameAnalytics();
    const std::string version = engine::Host::AppVersion();
    ga.Begin();
    // GameAnalytics takes its build setting before initialisation, so this has to stay above
    // Initialize.
    ga.SetBuild(version);
    ga.Initialize(AnalyticsKeys::GA_gameKey(), AnalyticsKeys::GA_secretKey());
    engine::Log::Info("[KelvixAnalyticsManager] GA: init :Application.version=" + version);
}

void KelvixAnalyticsManager::InitTenjin() { InitTenjinInner(); }

void KelvixAnalyticsManager::InitTenjinInner() {
    engine::Log::Info("[KelvixAnalyticsManager] init tenjin inner");
    AnalyticsClients::Tenjin(AnalyticsKeys::TENJIN_KEY()).Connect();
}

void KelvixAnalyticsManager::LogEvent(KelvixLogType logType, const std::string& eventName,
                                      const std::string& label) {
    engine::Log::Info("[KelvixAnalyticsManager] LogEvent, logType : " + KelvixLogTypeName(logType) +
                      " , eventName " + eventName + " label:" + label);
    if (eventName.empty()) return;
    // The two flag tests are independent, so a value with both flags sends twice. For eventName
    // "level" and label "3", GameAnalytics gets "event:level_3" and Tenjin "level3"; with an empty
    // label they get "event:level" and "level".
    if (HasFlag(logType, KelvixLogType::GA))
        AnalyticsClients::GameAnalytics().NewDesignEvent("event:" + eventName +
                                                         (label.empty() ? "" : "_" + label));
    if (HasFlag(logType, KelvixLogType::Tenjin)) {
        // Tenjin joins the label without a separator.
        AnalyticsClients::Tenjin(AnalyticsKeys::TENJIN_KEY()).SendEvent(eventName + label);
        engine::Log::Info("Kelvix LogEventWithLabel Tenjin: " + eventName + " label:" + label);
    }
}

void KelvixAnalyticsManager::LogEventByUmeng(const std::string& eventSort) {
    engine::Log::Info("Kelvix LogEventByUmeng _eventSort : " + eventSort);
    if (eventSort.empty()) return;
    AnalyticsClients::Umeng().Event(eventSort);
}

void KelvixAnalyticsManager::LogEventByUmeng(const std::string& eventSort, const UmengParams& eventDic) {
    // Built and logged before the checks, so a rejected event still leaves its parameters in the
    // log.
    std::string text = "UMENG LOG _eventSort : " + eventSort + " -> ";
    for (const auto& [key, value] : eventDic) text += " (Key = " + key + ", Value = " + value + " ) , ";
    engine::Log::Info(text);
    if (eventSort.empty()) {
        engine::Log::Error("UMENG Event Sort is Empty!");
        return;
    }
    // Compares each pair of entries once: for three entries 0-1, 0-2 and 1-2. One repeated key
    // drops the whole event, not just the second value.
    for (size_t i = 0; i < eventDic.size(); ++i)
        for (size_t j = i + 1; j < eventDic.size(); ++j)
            if (eventDic[i].first == eventDic[j].first) {
                engine::Log::Error("UMENG event \"" + eventSort + "\": the parameter \"" + eventDic[i].first +
                                   "\" is given twice; not sent");
                return;
            }
    if (eventDic.empty())
        AnalyticsClients::Umeng().Event(eventSort);
    else
        AnalyticsClients::Umeng().Event(eventSort, eventDic);
}

void KelvixAnalyticsManager::LogEventByUmeng(const std::string& eventSort, const std::string& key,
                                             const std::string& value) {
    if (eventSort.empty() || key.empty() || value.empty()) return;
    LogEventByUmeng(eventSort, UmengParams{{key, value}});
}

void KelvixAnalyticsManager::LogEventByUmeng(const std::string& eventSort, const std::string& key01,
                                             const std::string& value01, const std::string& key02,
                                             const std::string& value02) {
    if (eventSort.empty() || key01.empty() || value01.empty() || key02.empty() || value02.empty()) return;
    // Equal keys pass the test above and are caught by the duplicate check in the UmengParams
    // overload, which logs an error and sends nothing.
    LogEventByUmeng(eventSort, UmengParams{{key01, value01}, {key02, value02}});
}

void KelvixAnalyticsManager::LogEventByUmengAdShow(const std::string& adShow) {
    if (adShow.empty()) return;
    LogEventByUmeng(StaticStringsEvent::ad_button_show, StaticStringsEvent::ad_position, adShow);
}

void KelvixAnalyticsManager::GetRemoteConfigOnline() {
    engine::Log::Info("[KelvixAnalyticsManager] get remote config from online");
    // Until Init has stored a step here, the call only writes the log line.
    Run(steps_.parseGameOnlineConfig);
}

RADISH_COMPONENT(KelvixAnalyticsManager, engine::Component) {}
