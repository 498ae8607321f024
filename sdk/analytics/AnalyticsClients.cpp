/*
 * Holds the process's one set of analytics clients, which are the desktop ones until Install
 * replaces them. Umeng and GameAnalytics are single objects, whereas Tenjin clients come from a
 * factory on demand and are kept by API key.
 */
#include "sdk/analytics/AnalyticsClients.h"

#include <map>

#include "sdk/analytics/AnalyticsKeys.h"
#include "sdk/analytics/DesktopAnalyticsClients.h"

namespace {

std::unique_ptr<ITenjinClient> DesktopTenjin(const std::string& apiKey) {
    // Named by the setting the key came from, so the written lines never hold the key.
    std::string name = "other";
    // A missing setting reads as empty, so without the empty test an empty key would match it and
    // be named after that setting.
    if (!apiKey.empty() && apiKey == AnalyticsKeys::TenjinManagerKey())
        name = "TenjinManager";
    else if (!apiKey.empty() && apiKey == AnalyticsKeys::TENJIN_KEY())
        name = "KelvixAnalyticsManager";
    return std::make_unique<DesktopTenjinClient>(name);
}

struct Installed {
    std::unique_ptr<IUmengClient> umeng = std::make_unique<DesktopUmengClient>();
    std::unique_ptr<IGameAnalyticsClient> ga = std::make_unique<DesktopGameAnalyticsClient>();
    AnalyticsClients::TenjinFactory tenjinFactory = DesktopTenjin;
    std::map<std::string, std::unique_ptr<ITenjinClient>> tenjin;
};

Installed& Clients() {
    static Installed installed;
    return installed;
}

}  // namespace

IUmengClient& AnalyticsClients::Umeng() { return *Clients().umeng; }
IGameAnalyticsClient& AnalyticsClients::GameAnalytics() { return *Clients().ga; }

ITenjinClient& AnalyticsClients::Tenjin(const std::string& apiKey) {
    auto& c = Clients();
    // A new key gets a null entry here, which the next line fills; if the factory throws, the
    // entry stays null and the next request tries again.
    auto& client = c.tenjin[apiKey];
    if (!client) client = c.tenjinFactory(apiKey);
    return *client;
}

void AnalyticsClients::Install(std::unique_ptr<IUmengClient> umeng, std::unique_ptr<IGameAnalyticsClient> ga,
                               TenjinFactory tenjin) {
    auto& c = Clients();
    // The old client is destroyed here, so a reference obtained from Umeng() before must not be
    // used afterwards.
    c.umeng = umeng ? std::move(umeng) : std::make_unique<DesktopUmengClient>();
    c.ga = ga ? std::move(ga) : std::make_unique<DesktopGameAnalyticsClient>();
    c.tenjinFactory = tenjin ? std::move(tenjin) : AnalyticsClients::TenjinFactory(DesktopTenjin);
    // Runs even when `tenjin` is null, so clients of the former factory never mix with those of
    // the new one.
    c.tenjin.clear();
}
