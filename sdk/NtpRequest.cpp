/*
 * Runs one attempt per server: StartAttempt hands the exchange to a worker thread, and WaitStep
 * polls it each frame, then delivers the time, moves retryCount to the next server or reports
 * failure. Attempt carries the socket and the closed flag that both threads touch, under its
 * mutex. The callbacks, retryCount and the worker handle stay with the main thread. CloseRequest
 * ends an attempt on each path: answer, time-out, failure and destruction.
 */
#include "sdk/NtpRequest.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/host/Host.h"
#include "engine/host/UdpSocket.h"

namespace {

constexpr const char* kLog = "[NtpRequest] ";
// Seconds from 1900-01-01, where NTP time starts, to 1970-01-01.
constexpr std::uint64_t kSecondsFrom1900To1970 = 2208988800ULL;

std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

}  // namespace

// What the main thread shares with the worker of one attempt: its socket, so that
// CloseRequest can wake a receive that waits.
struct NtpRequest::Attempt {
    std::mutex mutex;
    std::shared_ptr<engine::UdpSocket> socket;
    bool closed = false;

    void Close() {
        // Setting closed under the lock covers both orders: a socket already published is aborted,
        // and a worker that has not published one yet sees closed and gives up.
        std::lock_guard lock(mutex);
        closed = true;
        if (socket) socket->Abort();
    }
};

NtpRequest::NtpRequest() : NtpRequest(ServersFromSettings()) {}

NtpRequest::NtpRequest(std::vector<std::string> servers) : NTP_SERVER(std::move(servers)) {}

NtpRequest::~NtpRequest() {
    // The routine's lambda holds this, so it is stopped before the members it reads go away.
    waiting_.Stop();
    CloseRequest();
}

std::array<std::uint8_t, NtpRequest::kPacketSize> NtpRequest::BuildRequest() {
    std::array<std::uint8_t, kPacketSize> request{};
    request[0] = 0x1B;
    return request;
}

NtpRequest::DateTime NtpRequest::FromNtpTimestamp(std::uint32_t seconds, std::uint32_t fraction) {
    // fraction counts 1/2^32 of a second: 2147483648 gives 2147483648 * 1000 / 4294967296 = 500
    // ms. The 64-bit widening is needed, as these products exceed 32 bits.
    std::uint64_t milliseconds =
        std::uint64_t{seconds} * 1000 + (std::uint64_t{fraction} * 1000) / (1ULL << 32);
    auto sinceUnixEpoch = std::chrono::milliseconds(static_cast<std::int64_t>(milliseconds)) -
                          std::chrono::seconds(static_cast<std::int64_t>(kSecondsFrom1900To1970));
    return DateTime(std::chrono::duration_cast<DateTime::duration>(sinceUnixEpoch));
}

std::optional<NtpRequest::DateTime> NtpRequest::DecodeReply(std::span<const std::uint8_t> reply) {
    if (reply.size() < kPacketSize) return std::nullopt;
    // The low three bits are the mode: 0x24 & 0x07 = 4, a server.
    int mode = reply[0] & 0x07;
    if (mode != 4 && mode != 5) return std::nullopt;  // a server's or a broadcast's answer only
    std::uint32_t seconds = BigEndian32(reply, 40), fraction = BigEndian32(reply, 44);
    if (seconds == 0 && fraction == 0) return std::nullopt;
    return FromNtpTimestamp(seconds, fraction);
}

std::pair<std::string, std::uint16_t> NtpRequest::SplitServer(const std::string& server) {
    auto colon = server.rfind(':');
    if (colon == std::string::npos) return {server, kPort};
    std::string port = server.substr(colon + 1);
    size_t used = 0;
    unsigned long value = 0;
    try {
        value = std::stoul(port, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // used exposes trailing text: "12x" parses as 12 with used 2 of 3 characters. The range is
    // checked before the cast to 16 bits, which would wrap 65536 to 0.
    if (port.empty() || used != port.size() || value == 0 || value > 65535)
        throw std::invalid_argument("NTP server \"" + server +
                                    "\": the port must be a number from 1 to 65535");
    return {server.substr(0, colon), static_cast<std::uint16_t>(value)};
}

std::vector<std::string> NtpRequest::ServersFromSettings() {
    auto file = engine::Resources::Resolve(typeid(engine::TextAsset), kSettingsResource);
    if (!file) {
        engine::Log::Error(std::string(kLog) + "the settings \"" + kSettingsResource +
                           "\" are missing; no time server will be asked");
        return {};
    }
    const std::string name = file->string();
    try {
        // The last two arguments make syntax errors throw and allow comments in the settings.
        auto j = nlohmann::json::parse(engine::Resources::ReadFile(*file), nullptr, true, true);
        std::vector<std::string> servers = j.at("servers").get<std::vector<std::string>>();
        // Called for its exception alone: one malformed entry empties the whole list here, instead
        // of failing in the middle of a request.
        for (const std::string& s : servers) SplitServer(s);
        return servers;
    } catch (const std::exception& e) {
        engine::Log::Error(name + ": \"servers\" must be a list of \"host\" or \"host:port\" texts (" +
                           e.what() + "); no time server will be asked");
        return {};
    }
}

RoutineHandle NtpRequest::GetNetworkTime(engine::Component* behaviour,
                                         std::function<void(DateTime)> succeededCallback,
                                         Action failedCallback, int timeoutMilliseconds) {
    if (threadRunning_) return {};
    if (!behaviour) throw std::invalid_argument("NtpRequest::GetNetworkTime: no component to wait on");
    timeout = timeoutMilliseconds;
    retryCount = 0;
    succeeded_ = succeededCallback ? std::move(succeededCallback) : [](DateTime) {};
    failed_ = ActionExtensions::OrEmpty(std::move(failedCallback));
    StartAttempt();
    waiting_ = RoutineHandle(behaviour->StartRoutine([this] { return WaitStep(); }), behaviour);
    if (waiting_.empty()) CloseRequest();  // an inactive host never runs the routine
    return waiting_;
}

void NtpRequest::StartAttempt() {
    threadRunning_ = true;
    attemptStart_ = std::chrono::steady_clock::now();
    // Each attempt gets its own object, so a worker left behind by an earlier one cannot touch the
    // new socket.
    attempt_ = std::make_shared<Attempt>();
    // With an empty list the name is empty, and the worker returns no answer without opening a
    // socket.
    std::string server = retryCount < static_cast<int>(NTP_SERVER.size()) ? NTP_SERVER[retryCount] : "";
    auto wait = std::chrono::milliseconds(timeout);
    bool online = engine::Host::NetworkReachable();
    // The lambda captures copies and a shared Attempt, not this, so the worker does not depend on
    // the request staying alive.
    worker_ = std::make_unique<engine::WorkerThread<std::optional<DateTime>>>(
        [attempt = attempt_, server, wait, online](std::stop_token) -> std::optional<DateTime> {
            if (!online || server.empty()) return std::nullopt;
            try {
                auto [host, port] = SplitServer(server);
                engine::SocketAddress address = engine::ResolveHost(host, port).front();
                auto socket = std::make_shared<engine::UdpSocket>();
                {
                    std::lock_guard lock(attempt->mutex);
                    if (attempt->closed) return std::nullopt;
                    attempt->socket = socket;
                }
                socket->Connect(address);
                auto packet = BuildRequest();
                socket->Send(packet);
                auto received = socket->Receive(packet, wait);
                {
                    // Never while CloseRequest wakes it from the main thread.
                    std::lock_guard lock(attempt->mutex);
                    attempt->socket.reset();
                    socket->Close();
                }
                if (!received) return std::nullopt;
                return DecodeReply(std::span(packet.data(), *received));
            } catch (const std::exception&) {
                return std::nullopt;  // resolution, socket failure, or the attempt was closed
            }
        });
}

engine::RoutineWait NtpRequest::WaitStep() {
    if (!worker_) return engine::RoutineWait::Done;  // closed from outside: no callback
    std::optional<DateTime> answer;
    bool attemptOver = false;
    if (auto result = worker_->Poll()) {
        answer = *result;
        attemptOver = true;
    } else if (std::chrono::steady_clock::now() - attemptStart_ > std::chrono::milliseconds(timeout)) {
        // This limit also bounds name resolution, which the wait given to Receive does not cover.
        attemptOver = true;
    }
    if (!attemptOver) return engine::RoutineWait::NextFrame;
    // Clears threadRunning_ before a callback runs; while it is set, GetNetworkTime returns an
    // empty handle and ignores a new request.
    CloseRequest();
    if (answer) {
        auto succeeded = succeeded_;  // the callback may end this request's owner
        succeeded(*answer);
        return engine::RoutineWait::Done;
    }
    engine::Log::Info(
        std::string(kLog) + "no time from " +
        (retryCount < static_cast<int>(NTP_SERVER.size()) ? NTP_SERVER[retryCount] : "no server"));
    // With three servers, retryCount 0 and 1 go on and 2 reports failure. The cast to int matters
    // for an empty list: 0 >= -1 holds, where an unsigned size minus 1 would be huge.
    if (retryCount >= static_cast<int>(NTP_SERVER.size()) - 1) {
        auto failed = failed_;
        failed();
        return engine::RoutineWait::Done;
    }
    ++retryCount;
    StartAttempt();
    return engine::RoutineWait::NextFrame;
}

void NtpRequest::CloseRequest() {
    // Close comes first, so a receive that waits is woken before the worker is dropped. The null
    // worker_ is also how WaitStep learns of a close from outside.
    if (attempt_) attempt_->Close();
    attempt_.reset();
    worker_.reset();
    threadRunning_ = false;
}
