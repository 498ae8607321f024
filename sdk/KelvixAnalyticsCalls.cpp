/*
 * Forwards each call to the analytics manager's singleton, so that callers can send events without
 * including its header. Nothing is stored or checked here; a Tenjin event is an ordinary LogEvent
 * carrying the Tenjin log type.
 */
#include "sdk/KelvixAnalyticsCalls.h"

#include "sdk/analytics/KelvixAnalyticsManager.h"

void KelvixAnalyticsCalls::Umeng(const std::string& eventSort) {
    KelvixAnalyticsManager::Instance()->LogEventByUmeng(eventSort);
}

void KelvixAnalyticsCalls::Umeng(const std::string& eventSort, const std::string& key,
                                 const std::string& value) {
    KelvixAnalyticsManager::Instance()->LogEventByUmeng(eventSort, key, value);
}

void KelvixAnalyticsCalls::TenjinEvent(const std::string& eventName, const std::string& label) {
    KelvixAnalyticsManager::Instance()->LogEvent(KelvixLogType::Tenjin, eventName, label);
}

void KelvixAnalyticsCalls::InitTenjinInner() { KelvixAnalyticsManager::Instance()->InitTenjinInner(); }
