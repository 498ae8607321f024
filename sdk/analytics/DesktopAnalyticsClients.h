#pragma once
// DESKTOP STAND-INS for the Umeng, GameAnalytics and Tenjin client libraries.
//
// What they do: every call the game makes becomes one JSON line in the service's file
// (AnalyticsLines.h: "umeng", "gameanalytics", "tenjin"), with the event name and the
// parameters as given, so a tester or a test can read what would have been reported.
// Tenjin lines name the client ("client") by the setting its key came from, never the key.
//
// What they do not do: send anything over the network, batch, retry, track sessions or visits,
// raise automatic events, or fetch remote configuration. App keys, secrets and API keys are
// accepted and never written or logged.
#include <string>

#include "sdk/analytics/AnalyticsClients.h"

class DesktopUmengClient : public IUmengClient {
public:
    void Start(const std::string& appKey, const std::string& channelId) override;
    void SetLogEnabled(bool enabled) override;
    void Event(const std::string& name) override;
    void Event(const std::string& name, const UmengParams& parameters) override;
};

class DesktopGameAnalyticsClient : public IGameAnalyticsClient {
public:
    void Begin() override;
    void SetBuild(const std::string& build) override;
    void Initialize(const std::string& gameKey, const std::string& secretKey) override;
    void NewDesignEvent(const std::string& eventId) override;
};

class DesktopTenjinClient : public ITenjinClient {
public:
    // `clientName` identifies the key's setting ("TenjinManager", "KelvixAnalyticsManager").
    explicit DesktopTenjinClient(std::string clientName) : clientName_(std::move(clientName)) {}
    void Connect() override;
    void SendEvent(const std::string& name) override;

private:
    std::string clientName_;
};
