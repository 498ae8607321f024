/*
 * Turns each call on the three desktop clients into one line through AnalyticsLines::Append.
 * Control calls pass a null event, while reported events pass the address of their name, which
 * gives the line its "event" field.
 */
#include "sdk/analytics/DesktopAnalyticsClients.h"

#include "sdk/analytics/AnalyticsLines.h"

// The app key parameter has no name, so only the channel can reach the file.
void DesktopUmengClient::Start(const std::string&, const std::string& channelId) {
    AnalyticsLines::Append("umeng", "start", nullptr, {{"channel", channelId}});
}

void DesktopUmengClient::SetLogEnabled(bool enabled) {
    // Written as text because UmengParams holds nothing else.
    AnalyticsLines::Append("umeng", "setLogEnabled", nullptr, {{"enabled", enabled ? "true" : "false"}});
}

void DesktopUmengClient::Event(const std::string& name) {
    AnalyticsLines::Append("umeng", "event", &name, {});
}

void DesktopUmengClient::Event(const std::string& name, const UmengParams& parameters) {
    AnalyticsLines::Append("umeng", "event", &name, parameters);
}

void DesktopGameAnalyticsClient::Begin() { AnalyticsLines::Append("gameanalytics", "begin", nullptr, {}); }

void DesktopGameAnalyticsClient::SetBuild(const std::string& build) {
    AnalyticsLines::Append("gameanalytics", "setBuild", nullptr, {{"build", build}});
}

// Both keys are dropped; the line records only that the call took place.
void DesktopGameAnalyticsClient::Initialize(const std::string&, const std::string&) {
    AnalyticsLines::Append("gameanalytics", "initialize", nullptr, {});
}

void DesktopGameAnalyticsClient::NewDesignEvent(const std::string& eventId) {
    AnalyticsLines::Append("gameanalytics", "designEvent", &eventId, {});
}

void DesktopTenjinClient::Connect() {
    // Tenjin clients share one file, and "client" tells their lines apart.
    AnalyticsLines::Append("tenjin", "connect", nullptr, {{"client", clientName_}});
}

void DesktopTenjinClient::SendEvent(const std::string& name) {
    AnalyticsLines::Append("tenjin", "event", &name, {{"client", clientName_}});
}
