// The smaller host services: vibration, links, UDP sockets and the worker thread.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/host/UdpSocket.h"
#include "engine/host/UrlOpener.h"
#include "engine/host/Vibrator.h"
#include "engine/host/WorkerThread.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Five calls are made but three requests recorded: the unknown effect and the negative length
// throw before anything reaches the sink.
TEST(Vibrator, ForwardsRequestsToTheSink) {
    auto sink = std::make_shared<RecordingVibrationSink>();
    auto previous = Vibrator::SetSink(sink);
    Vibrator::Vibrate(20);
    Vibrator::Vibrate(std::vector<int>{0, 30, 50, 30});
    Vibrator::PlayEffect("EFFECT_HEAVY_CLICK");
    EXPECT_THROW(Vibrator::PlayEffect("EFFECT_BUZZ"), std::invalid_argument);
    EXPECT_THROW(Vibrator::Vibrate(-1), std::invalid_argument);
    // The sink is shared by the whole process, so the earlier one returns before the assertions,
    // the first of which may end the test.
    Vibrator::SetSink(previous);
    using Kind = RecordingVibrationSink::Request::Kind;
    ASSERT_EQ(sink->requests.size(), 3u);
    EXPECT_EQ(sink->requests[0].kind, Kind::OneShot);
    // A single length is kept as a list of one, so one-shot and pattern requests can be read the
    // same way.
    EXPECT_EQ(sink->requests[0].lengths, std::vector<int>{20});
    EXPECT_EQ(sink->requests[1].lengths, (std::vector<int>{0, 30, 50, 30}));
    EXPECT_EQ(sink->requests[2].effect, "EFFECT_HEAVY_CLICK");
}

TEST(Vibrator, KnowsThePlatformEffectNames) {
    for (const char* name : {"EFFECT_CLICK", "EFFECT_DOUBLE_CLICK", "EFFECT_HEAVY_CLICK", "EFFECT_TICK"})
        EXPECT_TRUE(Vibrator::IsKnownEffect(name)) << name;
    // Has the prefix of an effect name without being one, so a check of the prefix alone would
    // fail here.
    EXPECT_FALSE(Vibrator::IsKnownEffect("EFFECT_DEFAULT_AMPLITUDE"));
}

TEST(Vibrator, DesktopWithoutADeviceLogsEachRequest) {
    test::TestWorld w;  // SDL is not initialised here, so no device is opened
    DesktopVibrationSink sink;
    sink.Vibrate(50);
    // The lengths alternate between off and on, starting with off: 0 off, 100 on, 50 off, 100 on.
    // That makes 200 ms on, the number looked for in the log.
    sink.VibratePattern({0, 100, 50, 100});
    sink.PlayEffect("EFFECT_TICK");
    EXPECT_TRUE(w.Logged(LogLevel::Debug, "vibrate 50 ms"));
    EXPECT_TRUE(w.LoggedContaining("200 ms on"));
    EXPECT_TRUE(w.Logged(LogLevel::Debug, "vibrate effect EFFECT_TICK"));
}

TEST(UrlOpener, OpensOnlyPlainWebLinks) {
    // The refused ones each break a different rule: a scheme that is not allowed, a space, a line
    // break, no scheme at all, and an empty string.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/radish?lang=ja", true},
        {"http://example.com", true},
        {"mailto:support@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nsecond", false},
        {"--help", false},
        {"", false},
    };
    auto sink = std::make_shared<RecordingUrlSink>();
    auto previous = UrlOpener::SetSink(sink);
    std::vector<std::string> expected;
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(UrlOpener::Open(url), allowed) << url;
        // Only accepted links may reach the sink, in the order they were opened.
        if (allowed) expected.push_back(url);
    }
    UrlOpener::SetSink(previous);
    EXPECT_EQ(sink->opened, expected);
}

TEST(UrlOpener, DesktopWithoutADisplayOnlyLogs) {
    test::TestWorld w;
    // The opener path does not exist and launching is set to Never, yet Open returns true: logging
    // the link counts as having handled it.
    DesktopUrlSink sink({"/nonexistent/opener", DesktopUrlSink::Launch::Never, false});
    EXPECT_TRUE(sink.Open("https://example.com/x"));
    EXPECT_TRUE(w.Logged(LogLevel::Info, "open link https://example.com/x"));
}

TEST(UrlOpener, DesktopPassesTheLinkAsOneArgumentWithoutAShell) {
    auto dir = std::filesystem::temp_directory_path() / ("radish-url-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto script = dir / "opener";
    auto out = dir / "args";
    // The script writes its argument count and its first argument. An output of "1" followed by
    // the exact link shows that nothing split or expanded it on the way.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // Shell syntax in a link must reach the opener as text, never run.
    std::string url = "https://example.com/?a=1;touch${IFS}'" + (dir / "ran").string() + "'&b=$(id)`id`|x";
    DesktopUrlSink sink({script.string(), DesktopUrlSink::Launch::Always, true});
    test::TestWorld w;
    EXPECT_TRUE(sink.Open(url));
    std::stringstream got;
    // Read straight after Open, so the script must have finished by the time Open returns.
    got << std::ifstream(out).rdbuf();
    EXPECT_EQ(got.str(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "ran"));
    // An opener that cannot be started makes Open return false.
    EXPECT_FALSE(
        DesktopUrlSink({(dir / "missing").string(), DesktopUrlSink::Launch::Always, true}).Open(url));
    std::filesystem::remove_all(dir);
}

// A view, not a copy: the string must outlive the span. A temporary passed inside a call is fine,
// since it lives until the full expression ends.
std::span<const std::uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(UdpSocket, EchoesOnLoopbackThroughAWorker) {
    UdpSocket server;
    // Port 0 lets the system pick a free port, which LocalPort then reads back, so the test cannot
    // clash with a port in use.
    server.Bind(SocketAddress::Loopback(0));
    std::uint16_t port = server.LocalPort();
    ASSERT_NE(port, 0);
    // The server answers one datagram on a worker, reversed, as a time server would answer.
    WorkerThread<std::string> echo([&server](std::stop_token) {
        std::uint8_t buffer[64];
        SocketAddress from;
        // An empty result means the time ran out. `from` is filled with the sender's address,
        // which the unconnected server needs for its reply.
        auto n = server.Receive(buffer, 5000ms, &from);
        if (!n) return std::string("timeout");
        std::string text(reinterpret_cast<char*>(buffer), *n);
        std::string reply(text.rbegin(), text.rend());
        server.SendTo(from, AsBytes(reply));
        return text;
    });
    UdpSocket client;
    client.Connect(ResolveHost("127.0.0.1", port).front());
    client.Send(AsBytes("radish"));
    std::uint8_t buffer[64];
    auto n = client.Receive(buffer, 5000ms);
    ASSERT_TRUE(n);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), *n), "hsidar");
    // The reply can reach the client before the job has returned its text, so wait for the job
    // before polling.
    echo.Wait();
    EXPECT_EQ(echo.Poll(), "radish");
}

TEST(UdpSocket, ReceiveTimesOutAndCanBeAborted) {
    UdpSocket quiet;
    quiet.Bind(SocketAddress::Loopback(0));
    std::uint8_t buffer[8];
    // Running out of time gives an empty result, not an exception.
    EXPECT_FALSE(quiet.Receive(buffer, 20ms));
    std::thread aborter([&] {
        std::this_thread::sleep_for(20ms);
        quiet.Abort();
    });
    // The limit is a minute and its expiry would not throw, so the exception can only come from
    // the abort.
    EXPECT_THROW(quiet.Receive(buffer, 60000ms), NetworkError);
    aborter.join();
}

TEST(UdpSocket, ResolvesNamesAndRefusesBadOnes) {
    auto local = ResolveHost("localhost", 123);
    ASSERT_FALSE(local.empty());
    EXPECT_EQ(local.front().ToString(), "127.0.0.1:123");
    // Five parts, the first above 255: neither an IPv4 address nor a name that resolves.
    EXPECT_THROW(ResolveHost("300.1.2.3.4", 123), NetworkError);
}

TEST(WorkerThread, HandsOverItsResultOnce) {
    std::atomic<bool> go{false};
    // The job spins until `go` is set, which makes the first Poll certain to find it unfinished.
    WorkerThread<int> job([&](std::stop_token) {
        while (!go) std::this_thread::yield();
        return 7;
    });
    EXPECT_FALSE(job.Poll()) << "still running";
    go = true;
    job.Wait();
    EXPECT_TRUE(job.Done());
    EXPECT_EQ(job.Poll(), 7);
    // The first Poll took the 7 away, so a second finds nothing although the job is done.
    EXPECT_FALSE(job.Poll());
}

TEST(WorkerThread, RethrowsTheJobsErrorWhenPolled) {
    WorkerThread<int> job([](std::stop_token) -> int { throw NetworkError("no answer"); });
    // Wait returns normally even though the job threw; the error is kept until Poll.
    job.Wait();
    EXPECT_THROW(job.Poll(), NetworkError);
}

TEST(WorkerThread, DroppingAnUnfinishedJobAsksItToStop) {
    // Shared with the job by value, so the flag stays valid whichever of the job and this scope
    // ends last.
    auto stopped = std::make_shared<std::atomic<bool>>(false);
    {
        WorkerThread<int> job([stopped](std::stop_token stop) {
            while (!stop.stop_requested()) std::this_thread::sleep_for(1ms);
            *stopped = true;
            return 0;
        });
    }
    // Gives the job about five seconds to notice the request, and ends early once it has.
    for (int i = 0; i < 5000 && !*stopped; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(*stopped);
}

}  // namespace
}  // namespace engine
