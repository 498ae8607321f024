#pragma once
// The analytics services' credentials: settings of the build, read once from the "analytics"
// section of the content file "Config/PublisherSdk" (made-up values on the desktop):
//   "analytics": {"umeng": {"appKey": "<24 lower-case hex>"},
//                 "gameAnalytics": {"gameKey": "<32 lower-case hex>", "secretKey": "<40 lower-case hex>"},
//                 "tenjin": {"managerApiKey": "<32 A-Z0-9>", "analyticsApiKey": "<32 A-Z0-9>"}}
// A missing or malformed value is reported with the file and the setting's name (never the
// value) and reads as empty. These texts go only to the clients, never to a log or a file.
#include <string>

class AnalyticsKeys {
public:
    static const std::string& UMENG_APPKEY();
    static constexpr const char* UMENG_CHANNELID = "Android";
    static const std::string& GA_gameKey();
    static const std::string& GA_secretKey();
    // The key of TenjinManager, and the one KelvixAnalyticsManager sends its events with.
    static const std::string& TenjinManagerKey();
    static const std::string& TENJIN_KEY();

    // Drops the loaded settings so that the next read loads the file again (tests).
    static void Reload();
};
