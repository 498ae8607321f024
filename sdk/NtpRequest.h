#pragma once
// Asks network time servers for the time (SNTP over UDP), one server after another, on a
// worker thread; a routine on the calling component polls for the answer once per frame and
// calls back on the main thread, exactly one of the two callbacks per request:
//
//   ntp.GetNetworkTime(this, [](NtpRequest::DateTime utc) { ... }, [] { /* device clock */ }, 3000);
//
// Each server gets `timeout` milliseconds. A server that cannot be resolved or reached, or
// whose answer is malformed (short, not a server's mode, no transmit time), fails its attempt
// at once; silence fails it at the time-out. Then the next server is asked; when none is left,
// the failed callback runs. Without network (Host::NetworkReachable) no socket is opened and
// every attempt fails at once, so the caller goes on with the device clock.
//
// The servers are a setting: "servers" in the resource Config/TrustedTime, each "host" (port
// 123) or "host:port". The owner keeps the request alive while it runs; destroying it, or
// CloseRequest(), ends the request without a callback.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/host/WorkerThread.h"
#include "util/ActionExtensions.h"
#include "util/RoutineHandle.h"

class NtpRequest {
public:
    using DateTime = std::chrono::system_clock::time_point;
    static constexpr int kDefaultTimeout = 3000;
    static constexpr std::uint16_t kPort = 123;
    static constexpr size_t kPacketSize = 48;
    static constexpr const char* kSettingsResource = "Config/TrustedTime";

    // The settings' servers; `servers` replaces them (tests).
    NtpRequest();
    explicit NtpRequest(std::vector<std::string> servers);
    ~NtpRequest();
    NtpRequest(const NtpRequest&) = delete;
    NtpRequest& operator=(const NtpRequest&) = delete;

    std::vector<std::string> NTP_SERVER;
    int timeout = kDefaultTimeout;
    int retryCount = 0;

    // Empty while a request is under way (the first keeps its callbacks) or when `behaviour`
    // cannot host a routine.
    RoutineHandle GetNetworkTime(engine::Component* behaviour,
                                 std::function<void(DateTime)> succeededCallback, Action failedCallback,
                                 int timeoutMilliseconds = kDefaultTimeout);
    // Ends the current attempt: its worker is woken and left to end on its own.
    void CloseRequest();
    bool threadRunning() const { return threadRunning_; }

    // The client's request: all zero but the first byte, 0x1B (version 3, client mode).
    static std::array<std::uint8_t, kPacketSize> BuildRequest();
    // The transmit time of a server's reply, or nullopt when the reply is malformed.
    static std::optional<DateTime> DecodeReply(std::span<const std::uint8_t> reply);
    // 1900-01-01 00:00:00 UTC plus the NTP time stamp, to the millisecond (truncated).
    static DateTime FromNtpTimestamp(std::uint32_t seconds, std::uint32_t fraction);
    // "host" or "host:port".
    static std::pair<std::string, std::uint16_t> SplitServer(const std::string& server);
    static std::vector<std::string> ServersFromSettings();

private:
    struct Attempt;
    void StartAttempt();
    engine::RoutineWait WaitStep();

    std::function<void(DateTime)> succeeded_;
    Action failed_;
    std::shared_ptr<Attempt> attempt_;
    std::unique_ptr<engine::WorkerThread<std::optional<DateTime>>> worker_;
    std::chrono::steady_clock::time_point attemptStart_;
    RoutineHandle waiting_;
    bool threadRunning_ = false;
};
