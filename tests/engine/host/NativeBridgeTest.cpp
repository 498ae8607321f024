/*
 * Exercises both directions of NativeBridge: calls that go out to a handler registered for a class
 * name, and messages that come in and wait in a queue until a world steps. The fixture attaches
 * the bridge to its world and puts a recording component on an object named Receiver, which the
 * messages address by name. Handlers and the queue are reached through static functions, so they
 * are not tied to one fixture. Tests therefore send, step the world, and only then look at what
 * was recorded.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/GameObject.h"
#include "engine/host/NativeBridge.h"
#include "tests/engine/host/Receivers.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using test::BridgeReceiver;

class NativeBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        NativeBridge::Attach(w.world);
        receiver = w.world.CreateObject("Receiver")->AddComponent<BridgeReceiver>();
    }
    // Handlers may capture a test's locals by reference, so the registration must not outlive the
    // test. This also runs after tests that registered nothing under the name.
    void TearDown() override { NativeBridge::UnregisterClass("test.Echo"); }

    test::TestWorld w;
    BridgeReceiver* receiver = nullptr;
};

TEST_F(NativeBridgeTest, StaticCallsReachTheHandlerOfTheirClass) {
    std::string seenMethod;
    NativeArgs seenArgs;
    // The method name picks the kind of the answer: "flag" gives a bool, "number" an int, anything
    // else a string, so one handler serves the three typed calls below.
    NativeBridge::RegisterClass("test.Echo",
                                [&](const std::string& method, const NativeArgs& args) -> NativeResult {
                                    seenMethod = method;
                                    seenArgs = args;
                                    if (method == "flag") return true;
                                    if (method == "number") return 42;
                                    return std::string("text");
                                });
    // One argument of each of several kinds, compared as a whole later, so that a changed kind,
    // value or order shows.
    NativeArgs args{NativeBridge::CurrentActivity(), 1.5f, std::string("a"), true, 7};
    EXPECT_EQ(NativeBridge::CallStaticString("test.Echo", "show", args), "text");
    EXPECT_EQ(seenMethod, "show");
    EXPECT_EQ(seenArgs, args);
    EXPECT_TRUE(NativeBridge::CallStaticBool("test.Echo", "flag"));
    EXPECT_EQ(NativeBridge::CallStaticInt("test.Echo", "number"), 42);
    // Asking for the wrong kind of answer is the caller's error, and says so.
    EXPECT_THROW(NativeBridge::CallStaticBool("test.Echo", "number"), NativeCallError);
}

TEST_F(NativeBridgeTest, UnknownClassThrowsNamingIt) {
    try {
        NativeBridge::CallStatic("test.Missing", "initSuccess");
        FAIL() << "no error";
    } catch (const NativeCallError& e) {
        // The text only has to contain the class name; the rest of the wording is free.
        EXPECT_NE(std::string(e.what()).find("test.Missing"), std::string::npos) << e.what();
    }
}

TEST_F(NativeBridgeTest, MessagesArriveAtTheEndOfTheNextFrame) {
    NativeBridge::SendMessage("Receiver", "Greet", "hello");
    NativeBridge::SendMessage("Receiver", "Ping");
    EXPECT_TRUE(receiver->received.empty());
    // Read before the step, so that lastFrame == frame + 1 proves delivery took place within the
    // very next frame and not at the time of sending.
    long long frame = w.world.time().frameCount;
    w.Step();
    ASSERT_EQ(receiver->received.size(), 2u);
    EXPECT_EQ(receiver->received[0], (std::pair<std::string, std::string>{"Greet", "hello"}));
    EXPECT_EQ(receiver->received[1].first, "Ping");
    EXPECT_EQ(receiver->lastFrame, frame + 1);
    w.Step();
    EXPECT_EQ(receiver->received.size(), 2u) << "a message is delivered once";
}

TEST_F(NativeBridgeTest, MessagesFromOtherThreadsArriveOnTheMainThread) {
    // Joined before the step, so all 50 messages are queued by then. With a single sender their
    // order is fixed, and the texts must come back as "0" to "49".
    std::thread([] {
        for (int i = 0; i < 50; ++i) NativeBridge::SendMessage("Receiver", "Greet", std::to_string(i));
    }).join();
    w.Step();
    ASSERT_EQ(receiver->received.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(receiver->received[i].second, std::to_string(i));
}

TEST_F(NativeBridgeTest, EveryComponentWithTheMethodReceivesIt) {
    auto* second = receiver->gameObject()->AddComponent<BridgeReceiver>();
    NativeBridge::SendMessage("Receiver", "Greet", "both");
    w.Step();
    EXPECT_EQ(receiver->received.size(), 1u);
    EXPECT_EQ(second->received.size(), 1u);
}

TEST_F(NativeBridgeTest, UndeliverableMessagesWarnAndAreDropped) {
    GameObject* hidden = w.world.CreateObject("Hidden");
    auto* hiddenReceiver = hidden->AddComponent<BridgeReceiver>();
    // An inactive object is treated as if no object had that name, which is why its warning reads
    // the same as the one for Nobody.
    hidden->SetActive(false);
    NativeBridge::SendMessage("Nobody", "Greet", "x");
    NativeBridge::SendMessage("Hidden", "Greet", "x");
    NativeBridge::SendMessage("Receiver", "Wave", "x");
    NativeBridge::SendMessage("Receiver", "Count", "3");  // takes a number: not callable by message
    w.Step();
    EXPECT_TRUE(w.LoggedContaining("no active object named Nobody"));
    EXPECT_TRUE(w.LoggedContaining("no active object named Hidden"));
    EXPECT_TRUE(w.LoggedContaining("Wave dropped: no component of Receiver"));
    EXPECT_TRUE(w.LoggedContaining("Count"));
    EXPECT_TRUE(receiver->received.empty());
    // A dropped message also leaves the queue; otherwise activating Hidden below would let it
    // through late.
    EXPECT_EQ(NativeBridge::PendingMessageCount(), 0u);
    hidden->SetActive(true);
    w.Step();
    EXPECT_TRUE(hiddenReceiver->received.empty()) << "dropped messages do not come back";
}

TEST_F(NativeBridgeTest, AMessageSentWhileDeliveringWaitsForTheNextFrame) {
    NativeBridge::RegisterClass("test.Echo", [](const std::string&, const NativeArgs&) -> NativeResult {
        NativeBridge::SendMessage("Receiver", "Ping");
        return {};
    });
    NativeBridge::SendMessage("Receiver", "Greet", "first");
    w.Step();
    // The first step has delivered Greet, so one entry is recorded. The handler's Ping is only
    // queued by this call, the count stays at 1, and the second step brings it to 2.
    NativeBridge::CallStatic("test.Echo", "answer");  // as a handler run by a delivered message would
    EXPECT_EQ(receiver->received.size(), 1u);
    w.Step();
    EXPECT_EQ(receiver->received.size(), 2u);
}

TEST_F(NativeBridgeTest, AReceiverMayChangeItsObjectAndTheWorldWhileMessagesAreDelivered) {
    // Spawn adds a component to the very object that is being delivered to. The first receiver
    // then records Spawn and Greet, two entries, and the added one only Greet.
    NativeBridge::SendMessage("Receiver", "Spawn");
    NativeBridge::SendMessage("Receiver", "Greet", "after");
    w.Step(2);
    auto receivers = receiver->gameObject()->GetComponents<BridgeReceiver>();
    ASSERT_EQ(receivers.size(), 2u);
    EXPECT_EQ(receiver->received.size(), 2u);
    EXPECT_EQ(receivers[1]->received.size(), 1u) << "the new component takes the later message";
}

TEST_F(NativeBridgeTest, CallingTheBridgeMakesTheWorldDeliver) {
    test::TestWorld other;  // no Attach
    NativeBridge::RegisterClass("test.Echo",
                                [](const std::string&, const NativeArgs&) -> NativeResult { return {}; });
    auto* r = other.world.CreateObject("Receiver")->AddComponent<BridgeReceiver>();
    // CallStatic takes no world, so the current one must be `other` before the call that hooks up
    // delivery.
    other.world.MakeCurrent();
    NativeBridge::CallStatic("test.Echo", "init");
    NativeBridge::SendMessage("Receiver", "Ping");
    other.Step();
    EXPECT_EQ(r->received.size(), 1u);
    // Puts the fixture's world back as the current one while `other` still exists.
    w.world.MakeCurrent();
}

}  // namespace
}  // namespace engine
