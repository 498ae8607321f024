#pragma once
// A headless world for the SDK layer: the desktop publisher SDK stand-in set up through its
// test-ads.json (quick loads and short advertisements), recording analytics clients, a
// settable wall clock, and the online parameters back at their built-in values.
#include <chrono>
#include <string>
#include <vector>

#include "engine/host/DesktopPublisherSdk.h"
#include "tests/support/TestWorld.h"

namespace sdk_test {

struct Sent {
    std::vector<std::string> umeng;   // "name" or "name {key=value, ...}"
    std::vector<std::string> tenjin;  // event names
};

class SdkTestWorld : public engine::test::TestWorld {
public:
    // `fill`: the stand-in's outcome ("fill", "nofill", "failshow", "closeearly").
    explicit SdkTestWorld(const std::string& fill = "fill");
    ~SdkTestWorld();

    Sent sent;

    engine::DesktopPublisherSdk& Sdk() { return world.System<engine::DesktopPublisherSdk>(); }
    // Sets the wall clock to this local date and time.
    void SetLocalTime(int year, unsigned month, unsigned day, int hour = 12, int minute = 0);
    void AdvanceClock(std::chrono::seconds by) { now_ += by; }
    // Log lines that contain `part`, in order.
    int CountLogContaining(const std::string& part) const;
    // Index of the first log line containing `part`, or -1.
    int LogIndexOf(const std::string& part) const;

private:
    std::chrono::system_clock::time_point now_;
};

}  // namespace sdk_test
