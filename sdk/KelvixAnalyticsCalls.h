#pragma once
// The analytics entries the ad layer sends its events with (KelvixAnalyticsManager's).
#include <string>

class KelvixAnalyticsCalls {
public:
    static void Umeng(const std::string& eventSort);
    static void Umeng(const std::string& eventSort, const std::string& key, const std::string& value);
    static void TenjinEvent(const std::string& eventName, const std::string& label = "");
    static void InitTenjinInner();
};
