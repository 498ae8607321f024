/*
 * Forwards the stage flow's reports to the analytics singletons. Start and time go through
 * KelvixStageCommonEvent, which holds the stage clock, so GameStartLogEvent has to precede
 * GameTimeLogEvent. Success and failure need no clock and go straight to KelvixAnalyticsManager.
 */
#include "sdk/analytics/SDKUtilityToolAnalytics.h"

#include "sdk/analytics/KelvixAnalyticsManager.h"
#include "sdk/analytics/KelvixStageCommonEvent.h"
#include "sdk/analytics/StaticStringsEvent.h"

void SDKUtilityToolAnalytics::GameStartLogEvent(int curLevelValue) {
    KelvixStageCommonEvent::Instance()->StageStartEvent(curLevelValue);
}

// Sends the same event and parameter as KelvixStageCommonEvent::StageSuccessEvent without calling
// it, so a change to one has to be repeated in the other.
void SDKUtilityToolAnalytics::GameSuccessLogEvent(int curLevelValue) {
    KelvixAnalyticsManager::Instance()->LogEventByUmeng(
        StaticStringsEvent::stage_success, StaticStringsEvent::stage_level, std::to_string(curLevelValue));
}

void SDKUtilityToolAnalytics::GameFailureLogEvent(int curLevelValue) {
    KelvixAnalyticsManager::Instance()->LogEventByUmeng(
        StaticStringsEvent::stage_failure, StaticStringsEvent::stage_level, std::to_string(curLevelValue));
}

void SDKUtilityToolAnalytics::GameTimeLogEvent(int curLevelValue, float) {
    KelvixStageCommonEvent::Instance()->StageTimeEvent(curLevelValue);
}

void SDKUtilityToolAnalytics::RewardAdBtnLogEvent(const std::string& posInfo) {
    RewardAdLogEvent(RewardAdPointType::RewardAdBtn, posInfo);
}

void SDKUtilityToolAnalytics::RewardAdLogEvent(RewardAdPointType type, const std::string& posInfo) {
    // Other moments end here without a log line. An empty posInfo passes this test but is dropped
    // by the manager, which sends no empty value.
    if (type != RewardAdPointType::RewardAdBtn) return;
    KelvixAnalyticsManager::Instance()->LogEventByUmeng(StaticStringsEvent::rv_ad_button_show,
                                                        StaticStringsEvent::ad_position, posInfo);
}

// KelvixSDKManager::LogEventByTenjin(eventName, "") is this same call.
void SDKUtilityToolAnalytics::TenjinLogEvent(const std::string& eventName) {
    // The empty label is joined to the name, so Tenjin receives eventName unchanged.
    KelvixAnalyticsManager::Instance()->LogEvent(KelvixLogType::Tenjin, eventName, "");
}
