#pragma once
// The three outside analytics services as the game uses them. A device build installs its
// clients; otherwise the desktop clients (DesktopAnalyticsClients.h) answer, writing what they
// are asked into files in the data directory. No call reports failure back to the game.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Event parameters in the order they were given: a text-to-text map whose keys are distinct.
using UmengParams = std::vector<std::pair<std::string, std::string>>;

class IUmengClient {
public:
    virtual ~IUmengClient() = default;
    virtual void Start(const std::string& appKey, const std::string& channelId) = 0;
    virtual void SetLogEnabled(bool enabled) = 0;
    virtual void Event(const std::string& name) = 0;
    virtual void Event(const std::string& name, const UmengParams& parameters) = 0;
};

class IGameAnalyticsClient {
public:
    virtual ~IGameAnalyticsClient() = default;
    virtual void Begin() = 0;  // before the settings below
    virtual void SetBuild(const std::string& build) = 0;
    virtual void Initialize(const std::string& gameKey, const std::string& secretKey) = 0;
    virtual void NewDesignEvent(const std::string& eventId) = 0;
};

// One client per API key, as the Tenjin library hands them out.
class ITenjinClient {
public:
    virtual ~ITenjinClient() = default;
    virtual void Connect() = 0;
    virtual void SendEvent(const std::string& name) = 0;
};

class AnalyticsClients {
public:
    using TenjinFactory = std::function<std::unique_ptr<ITenjinClient>(const std::string& apiKey)>;

    static IUmengClient& Umeng();
    static IGameAnalyticsClient& GameAnalytics();
    // The client of `apiKey`, made on the first request for that key and kept.
    static ITenjinClient& Tenjin(const std::string& apiKey);

    // Replaces the clients (a device build); null restores the desktop ones. Installing a
    // Tenjin factory drops the clients made so far.
    static void Install(std::unique_ptr<IUmengClient> umeng, std::unique_ptr<IGameAnalyticsClient> ga,
                        TenjinFactory tenjin);
};
