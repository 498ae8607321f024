/*
 * Sets up and takes down the surroundings of the SDK tests. The constructor writes the
 * advertisement settings, puts the network and the clock under the test's control, and installs
 * clients that append each event to sent instead of sending it. The destructor undoes the host and
 * client settings, which would otherwise reach into the next test.
 */
#include "tests/sdk/SdkTestWorld.h"

#include <fstream>
#include <memory>

#include "engine/host/Host.h"
#include "sdk/analytics/AnalyticsClients.h"

namespace sdk_test {
namespace {

class RecordingUmeng : public IUmengClient {
public:
    explicit RecordingUmeng(Sent& sent) : sent_(sent) {}
    void Start(const std::string&, const std::string&) override {}
    void SetLogEnabled(bool) override {}
    void Event(const std::string& name) override { sent_.umeng.push_back(name); }
    // Writes an event a with parameters x=1 and y=2 as "a {x=1, y=2}"; an empty parameter list
    // gives "a {}", which still differs from the plain overload's "a".
    void Event(const std::string& name, const UmengParams& parameters) override {
        std::string text = name + " {";
        for (size_t i = 0; i < parameters.size(); ++i)
            text += (i ? ", " : "") + parameters[i].first + "=" + parameters[i].second;
        sent_.umeng.push_back(text + "}");
    }

private:
    Sent& sent_;
};

class RecordingTenjin : public ITenjinClient {
public:
    explicit RecordingTenjin(Sent& sent) : sent_(sent) {}
    void Connect() override {}
    void SendEvent(const std::string& name) override { sent_.tenjin.push_back(name); }

private:
    Sent& sent_;
};

}  // namespace

SdkTestWorld::SdkTestWorld(const std::string& fill) : now_(std::chrono::system_clock::now()) {
    std::ofstream(dataDir / "test-ads.json")
        << R"({"fill": ")" << fill << R"(", "loadDelay": 0.1, "videoSeconds": 1, "interstitialSeconds": 1,
        "closeEarlySeconds": 0.5})";
    engine::Host::SetNetworkReachableOverride(true);
    // Wall time stands still unless SetLocalTime or AdvanceClock moves it; stepping frames does
    // not change now_.
    engine::Host::SetClock([this] { return now_; });
    AnalyticsClients::Install(std::make_unique<RecordingUmeng>(sent), nullptr,
                              [this](const std::string&) { return std::make_unique<RecordingTenjin>(sent); });
}

SdkTestWorld::~SdkTestWorld() {
    // The clients refer to sent and the clock function to this object, so both are removed here,
    // while the members still exist.
    AnalyticsClients::Install(nullptr, nullptr, {});
    engine::Host::SetClock({});
    engine::Host::SetNetworkReachableOverride(std::nullopt);
}

void SdkTestWorld::SetLocalTime(int year, unsigned month, unsigned day, int hour, int minute) {
    using namespace std::chrono;
    // The local time is first read as if it were UTC, then the zone's offset is taken off: with an
    // offset of 7200 seconds, 22:15 local becomes 20:15 UTC.
    sys_seconds asUtc = sys_days(std::chrono::year(year) / month / day) + hours(hour) + minutes(minute);
    now_ = asUtc - seconds(engine::Host::LocalUtcOffsetSeconds(asUtc));
}

int SdkTestWorld::CountLogContaining(const std::string& part) const {
    int n = 0;
    for (auto& [level, text] : log)
        if (text.find(part) != std::string::npos) ++n;
    return n;
}

int SdkTestWorld::LogIndexOf(const std::string& part) const {
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i].second.find(part) != std::string::npos) return static_cast<int>(i);
    return -1;
}

}  // namespace sdk_test
