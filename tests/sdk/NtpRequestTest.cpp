/*
 * Checks NtpRequest against real UDP sockets on the local machine, and TimeValidator with its
 * waiting callers. A Responder plays the time server on its own thread, while NtpWorld steps
 * frames on the test's thread and collects the callbacks in answers and failures. A request needs
 * those frames to finish, so a test starts it, releases a held responder if there is one, and then
 * calls RunUntilAnswered before looking at the results.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/host/Host.h"
#include "engine/host/UdpSocket.h"
#include "sdk/NtpRequest.h"
#include "sdk/TimeValidator.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace std::chrono;
using Bytes = std::vector<std::uint8_t>;

// A server's reply carrying the transmit time stamp `seconds`.`fraction`.
Bytes Reply(std::uint32_t seconds, std::uint32_t fraction,
            std::uint8_t firstByte = 0x24 /* version 4, server */) {
    Bytes reply(NtpRequest::kPacketSize, 0);
    reply[0] = firstByte;
    for (int i = 0; i < 4; ++i) {
        // Both words go out with the highest byte first, at offsets 40 and 44: 0xE5A31C00 becomes
        // E5 A3 1C 00.
        reply[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
        reply[44 + i] = static_cast<std::uint8_t>(fraction >> (24 - 8 * i));
    }
    return reply;
}

system_clock::time_point Utc(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms) {
    return sys_days(year(y) / mo / d) + hours(h) + minutes(mi) + seconds(s) + milliseconds(ms);
}

// A time server of the test's own on 127.0.0.1: answers every request with `reply`, or stays
// silent when there is none. A held responder answers only once the test lets it, so that a test
// can be sure its request is still in flight when the call returns.
class Responder {
public:
    explicit Responder(std::optional<Bytes> reply, bool held = false)
        : reply_(std::move(reply)), held_(held) {
        // Port 0 lets the system pick a free port, so several responders can run side by side.
        // Binding before the thread starts means Address() is valid as soon as the constructor
        // returns.
        socket_.Bind(engine::SocketAddress::Loopback(0));
        // Started in the body and not in the initializer list, because thread_ is declared before
        // requests_, held_ and mutex_, which Serve uses and which must exist by then.
        thread_ = std::thread([this] { Serve(); });
    }
    ~Responder() {
        // The order matters. Clearing held_ frees a thread waiting to answer, Abort makes its
        // socket calls throw so that Serve ends, and only then can join return. Without the first
        // two steps the join could wait for ever.
        held_ = false;
        socket_.Abort();
        thread_.join();
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(socket_.LocalPort()); }
    int Requests() const { return requests_; }
    void LetAnswer() { held_ = false; }
    // Returns a copy made under the lock, since the serving thread may be storing another request
    // at the same moment.
    Bytes LastRequest() {
        std::lock_guard lock(mutex_);
        return lastRequest_;
    }

private:
    void Serve() {
        try {
            for (;;) {
                Bytes buffer(64);
                engine::SocketAddress from;
                // Waits at most 50 ms; an empty result means that nothing came, and the loop
                // listens again.
                auto n = socket_.Receive(buffer, milliseconds(50), &from);
                if (!n) continue;
                buffer.resize(*n);
                {
                    std::lock_guard lock(mutex_);
                    lastRequest_ = buffer;
                }
                // Counted after the bytes are stored and before any hold, so a request shows up in
                // Requests() even while its answer is held back.
                ++requests_;
                while (held_) std::this_thread::sleep_for(milliseconds(1));
                if (reply_) socket_.SendTo(from, *reply_);
            }
        } catch (const engine::NetworkError&) {
            // Aborted: the test is over.
        }
    }

    engine::UdpSocket socket_;
    std::optional<Bytes> reply_;
    std::thread thread_;
    std::atomic<int> requests_{0};
    // Atomic because the test's thread clears it while the serving thread polls it.
    std::atomic<bool> held_;
    std::mutex mutex_;
    Bytes lastRequest_;
};

// An empty component that serves as the host on which the request's routine runs.
struct Waiter : engine::Component {};

struct NtpWorld : engine::test::TestWorld {
    Waiter* host = engine::GameObject::Create("Clock")->AddComponent<Waiter>();
    std::vector<system_clock::time_point> answers;
    int failures = 0;

    // The callbacks capture this world, so it must outlive any request that can still call back.
    // In the tests the request is declared after the world and therefore destroyed first.
    RoutineHandle Ask(NtpRequest& request, int timeoutMs = 300) {
        return request.GetNetworkTime(
            host, [this](NtpRequest::DateTime t) { answers.push_back(t); }, [this] { ++failures; },
            timeoutMs);
    }
    // Frames with a short real pause each, as the game's frames take real time.
    void RunUntilAnswered(NtpRequest& request) {
        // The limit of 2000 frames, at least 4 seconds of pauses, turns a request that never ends
        // into a test failure instead of a hang. The ASSERT leaves just this function; the calling
        // test carries on.
        for (int i = 0; i < 2000 && request.threadRunning(); ++i) {
            Step();
            std::this_thread::sleep_for(milliseconds(2));
        }
        ASSERT_FALSE(request.threadRunning()) << "the request never ended";
    }
    // The override is shared by all worlds, so the offline test would otherwise affect the tests
    // after it.
    ~NtpWorld() { engine::Host::SetNetworkReachableOverride(std::nullopt); }
};

TEST(NtpRequest, DecodesTheTransmitTimeAndRefusesMalformedReplies) {
    struct Case {
        const char* name;
        Bytes reply;
        std::optional<system_clock::time_point> expected;
    };
    Bytes shortReply = Reply(0xE5A31C00, 0x80000000);
    // One byte less than a full packet, with otherwise valid content, so length is the sole reason
    // to refuse it.
    shortReply.pop_back();
    // NTP seconds count from 1900: 0xE5A31C00 is 3852672000, less 2208988800 gives the Unix time
    // 1643683200, which is 02:40:00 on 1 February 2022. The fraction is in units of 1/2^32 second,
    // so 0x80000000 is 500 ms, and 0xFFFFFFFF stays at 999 ms because it is not rounded up. The
    // low three bits of the first byte are the mode: 4 server, 5 broadcast, 3 client.
    const Case cases[] = {
        {"E5A31C00 80000000", Reply(0xE5A31C00, 0x80000000), Utc(2022, 2, 1, 2, 40, 0, 500)},
        {"broadcast", Reply(0xE5A31C00, 0, 0x25), Utc(2022, 2, 1, 2, 40, 0, 0)},
        {"fraction truncates", Reply(0xE5A31C00, 0xFFFFFFFF), Utc(2022, 2, 1, 2, 40, 0, 999)},
        {"short", shortReply, std::nullopt},
        {"client mode", Reply(0xE5A31C00, 0x80000000, 0x1B), std::nullopt},
        {"zero transmit time", Reply(0, 0), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(NtpRequest::DecodeReply(c.reply), c.expected) << c.name;
}

TEST(NtpRequest, AsksTheServerWithAClientRequestAndAnswersOnTheMainThread) {
    NtpWorld w;
    Responder server(Reply(0xE5A31C00, 0x80000000), /*held=*/true);
    NtpRequest request({server.Address()});
    auto mainThread = std::this_thread::get_id();
    std::thread::id answeredOn;
    RoutineHandle handle = request.GetNetworkTime(
        w.host,
        [&](NtpRequest::DateTime t) {
            w.answers.push_back(t);
            answeredOn = std::this_thread::get_id();
        },
        [&] { ++w.failures; }, 1000);
    EXPECT_FALSE(handle.empty());
    // The responder is still held, so no answer can have arrived yet; it also shows that the call
    // itself does not wait for one.
    EXPECT_TRUE(w.answers.empty());
    server.LetAnswer();
    w.RunUntilAnswered(request);
    ASSERT_EQ(w.answers.size(), 1u);
    EXPECT_EQ(w.answers[0], Utc(2022, 2, 1, 2, 40, 0, 500));
    EXPECT_EQ(answeredOn, mainThread);
    EXPECT_EQ(w.failures, 0);
    Bytes sent = server.LastRequest();
    ASSERT_EQ(sent.size(), 48u);
    // 0x1B is binary 00 011 011: no leap warning, version 3, mode 3 for a client. The other 47
    // bytes of the request are zero.
    EXPECT_EQ(sent[0], 0x1B);
    EXPECT_EQ(std::count(sent.begin() + 1, sent.end(), 0), 47);
}

TEST(NtpRequest, ASilentOrBrokenFirstServerGivesWayToTheSecond) {
    struct Case {
        const char* name;
        std::optional<Bytes> first;
    };
    const Case cases[] = {
        {"silent", std::nullopt}, {"wrong mode", Reply(0xE5A31C00, 0, 0x1B)}, {"zero", Reply(0, 0)}};
    for (const Case& c : cases) {
        NtpWorld w;
        // The second server's time is one second later than the one in the "wrong mode" reply, so
        // the answer tells which server was believed.
        Responder first(c.first), second(Reply(0xE5A31C01, 0));
        NtpRequest request({first.Address(), second.Address()});
        w.Ask(request, 200);
        w.RunUntilAnswered(request);
        ASSERT_EQ(w.answers.size(), 1u) << c.name;
        EXPECT_EQ(w.answers[0], Utc(2022, 2, 1, 2, 40, 1, 0)) << c.name;
        EXPECT_EQ(w.failures, 0) << c.name;
        EXPECT_EQ(request.retryCount, 1) << c.name;
        EXPECT_GE(first.Requests(), 1) << c.name;
    }
}

TEST(NtpRequest, AllServersSilentFailsOnceAfterEveryServerWasAsked) {
    NtpWorld w;
    Responder first(std::nullopt), second(std::nullopt);
    NtpRequest request({first.Address(), second.Address()});
    w.Ask(request, 150);
    w.RunUntilAnswered(request);
    EXPECT_TRUE(w.answers.empty());
    EXPECT_EQ(w.failures, 1);
    EXPECT_EQ(first.Requests(), 1);
    EXPECT_EQ(second.Requests(), 1);
    // Extra frames give a wrongly repeated callback the chance to show itself.
    w.Step(5);
    EXPECT_EQ(w.failures, 1) << "one callback per request";
}

TEST(NtpRequest, OfflineOpensNoSocketAndFails) {
    NtpWorld w;
    engine::Host::SetNetworkReachableOverride(false);
    // This server would answer, so zero requests means that nothing was sent, not that a reply
    // went missing.
    Responder server(Reply(0xE5A31C00, 0));
    NtpRequest request({server.Address(), server.Address()});
    w.Ask(request);
    w.RunUntilAnswered(request);
    EXPECT_EQ(w.failures, 1);
    EXPECT_TRUE(w.answers.empty());
    EXPECT_EQ(server.Requests(), 0);
}

TEST(NtpRequest, ASecondRequestWhileOneRunsIsRefusedAndTheFirstKeepsItsCallbacks) {
    NtpWorld w;
    Responder server(Reply(0xE5A31C00, 0x80000000), /*held=*/true);
    NtpRequest request({server.Address()});
    w.Ask(request, 1000);
    int secondCalls = 0;
    RoutineHandle second = request.GetNetworkTime(
        w.host, [&](NtpRequest::DateTime) { ++secondCalls; }, [&] { ++secondCalls; }, 1000);
    EXPECT_TRUE(second.empty());
    server.LetAnswer();
    w.RunUntilAnswered(request);
    EXPECT_EQ(w.answers.size(), 1u);
    EXPECT_EQ(secondCalls, 0);
}

TEST(NtpRequest, ClosingOrDestroyingARequestEndsItWithoutACallback) {
    NtpWorld w;
    Responder silent(std::nullopt);
    {
        NtpRequest request({silent.Address()});
        // A timeout far longer than the test, so the request ends through CloseRequest or its
        // destructor and not by running out of time.
        w.Ask(request, 5000);
        w.Step(2);
        request.CloseRequest();
        EXPECT_FALSE(request.threadRunning());
        w.Step(2);
    }
    {
        NtpRequest request({silent.Address()});
        w.Ask(request, 5000);
    }
    // The second request is already destroyed while its host lives on; these frames would run a
    // callback that had been left behind.
    w.Step(5);
    EXPECT_TRUE(w.answers.empty());
    EXPECT_EQ(w.failures, 0);
}

TEST(NtpRequest, ServerSettings) {
    EXPECT_EQ(NtpRequest::SplitServer("pool.ntp.org"),
              std::make_pair(std::string("pool.ntp.org"), std::uint16_t{123}));
    EXPECT_EQ(NtpRequest::SplitServer("127.0.0.1:4123"),
              std::make_pair(std::string("127.0.0.1"), std::uint16_t{4123}));
    // In turn: no port, port zero, a port above 65535, and digits followed by a letter.
    for (const char* bad : {"host:", "host:0", "host:70000", "host:12x"})
        EXPECT_THROW(NtpRequest::SplitServer(bad), std::invalid_argument) << bad;
    engine::test::TestWorld w;
    EXPECT_EQ(NtpRequest::ServersFromSettings().size(), 2u) << "the shipped settings name two servers";
}

TEST(TimeValidator, AnswersSuccessAtOnceAfterItsSetUp) {
    engine::test::TestWorld w;
    auto* validator = engine::GameObject::Create("TimeValidator")->AddComponent<TimeValidator>();
    // The object is active, so the set-up has already run by the time AddComponent returns.
    EXPECT_EQ(validator->state(), TimeValidateState::Succeeded);
    std::vector<TimeValidationResult> results;
    auto handle = validator->TimeValidation([&](TimeValidationResult r) { results.push_back(r); });
    EXPECT_EQ(results, std::vector{TimeValidationResult::Success}) << "answered before the call returns";
    EXPECT_EQ(handle, nullptr);
    // There is nothing to wait for, so the handle is null, and stopping it must be harmless.
    TimeValidateRoutineExtensions::StopRoutine(handle);
    EXPECT_TRUE(validator->BeginTimeValidation().empty());
}

TEST(TimeValidator, CallersBeforeTheSetUpWaitAndMayLeave) {
    engine::test::TestWorld w;
    engine::GameObject* go = engine::GameObject::Create("TimeValidator");
    // Made inactive before the component is added, so its set-up is put off and the state stays at
    // Requesting.
    go->SetActive(false);
    auto* validator = go->AddComponent<TimeValidator>();
    EXPECT_EQ(validator->state(), TimeValidateState::Requesting);
    int stays = 0, leaves = 0;
    auto staying = validator->TimeValidation([&](TimeValidationResult) { ++stays; });
    auto leaving = validator->TimeValidation([&](TimeValidationResult) { ++leaves; });
    ASSERT_NE(leaving, nullptr);
    EXPECT_EQ(validator->WaitingCount(), 2u);
    TimeValidateRoutineExtensions::StopRoutine(leaving);
    leaving->Remove();  // a second removal does nothing
    EXPECT_EQ(validator->WaitingCount(), 1u);
    // Activating the object runs the set-up, which answers the remaining caller within this call
    // and empties the waiting list.
    go->SetActive(true);
    EXPECT_EQ(stays, 1);
    EXPECT_EQ(leaves, 0);
    EXPECT_EQ(validator->WaitingCount(), 0u);
}

}  // namespace
