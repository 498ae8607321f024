/*
 * Checks the helpers that call functions after a number of frames, fixed steps or seconds, or feed
 * them a changing value along the way. Each test builds a world and a host component, starts
 * routines on the host and then steps the world by hand, so every delay is an exact number of
 * frames. The callbacks write into a trace that notes the frame, the kind and the value of each
 * call, and the checks read that trace. Routines belong to their host: they end when it is
 * switched off or destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"
#include "util/TimedCalls.h"

namespace {

using engine::GameObject;
using engine::Time;
using engine::test::TestWorld;

class Host : public engine::Component {
public:
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
};

Host* MakeHost(const char* name = "host") { return GameObject::Create(name)->AddComponent<Host>(); }

// What a routine delivered, with the frame of each call (0 = inside the starting call).
struct Trace {
    struct Call {
        long long frame;
        std::string what;
        float value;
    };
    // Frames are counted from the moment the trace is made, so it has to be created right before
    // the call it measures, with no step between them.
    long long startFrame = Time::frameCount();
    std::vector<Call> calls;

    long long Frame() const { return Time::frameCount() - startFrame; }
    ActionFloat Act() {
        // The returned function holds a pointer to this trace, so the trace must stay in place for
        // as long as the routine can still call it.
        return [this](float v) { calls.push_back({Frame(), "act", v}); };
    }
    ActionInt Tick() {
        return [this](int n) { calls.push_back({Frame(), "tick", static_cast<float>(n)}); };
    }
    Action Done(const char* what = "done") {
        return [this, what] { calls.push_back({Frame(), what, 0}); };
    }
    std::vector<float> Values(const std::string& what = "act") const {
        std::vector<float> out;
        for (auto& c : calls)
            if (c.what == what) out.push_back(c.value);
        return out;
    }
    int Count(const std::string& what) const { return static_cast<int>(Values(what).size()); }
    // Gives the frame of the first matching call. -1 means that none came, which stays distinct
    // from 0, a call made inside the starting call.
    long long FrameOf(const std::string& what) const {
        for (auto& c : calls)
            if (c.what == what) return c.frame;
        return -1;
    }
};

TEST(TimedCalls, WaitForFrameCallsInTheNthFrameAfterTheCall) {
    struct Case {
        int frames;
        long long expectedFrame;  // 0: before the call returns
    };
    // Zero and negative counts run the function before the call returns. Every case gets its own
    // world, so no routine of an earlier one is still waiting.
    for (Case c : {Case{-3, 0}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{5, 5}}) {
        TestWorld w;
        Host* host = MakeHost();
        w.Step(1);
        Trace trace;
        RoutineHandle handle = TimedCalls::CallWaitForFrame(host, c.frames, trace.Done("act"));
        EXPECT_EQ(trace.Count("act"), c.expectedFrame == 0 ? 1 : 0) << c.frames << " frames";
        EXPECT_EQ(handle.empty(), c.expectedFrame == 0)
            << "a routine done in its first step leaves no handle";
        // Eight frames reach past the longest wait of five and would also show a function being
        // called twice.
        w.Step(8);
        EXPECT_EQ(trace.Count("act"), 1) << c.frames << " frames";
        EXPECT_EQ(trace.FrameOf("act"), c.expectedFrame) << c.frames << " frames";
    }
}

TEST(TimedCalls, WaitForOneFrameIsNeverSynchronous) {
    TestWorld w;
    Host* host = MakeHost();
    Trace trace;
    TimedCalls::CallWaitForOneFrame(host, trace.Done("act"));
    EXPECT_EQ(trace.Count("act"), 0);
    w.Step(3);
    EXPECT_EQ(trace.FrameOf("act"), 1);
    EXPECT_EQ(trace.Count("act"), 1);
}

TEST(TimedCalls, FixedStepWaitsCountFixedSteps) {
    TestWorld w;
    Host* host = MakeHost();
    w.Step(1);
    // The host has already counted fixed steps in the frame above, so the waits are measured from
    // this baseline.
    int startSteps = host->fixedSteps;
    std::vector<int> seenAt;
    TimedCalls::CallWaitForOneFixedStep(host, [&] { seenAt.push_back(host->fixedSteps - startSteps); });
    TimedCalls::CallWaitForFixedStep(host, 3, [&] { seenAt.push_back(host->fixedSteps - startSteps); });
    TimedCalls::CallWaitForFixedStep(host, 0, [&] { seenAt.push_back(host->fixedSteps - startSteps); });
    EXPECT_EQ(seenAt, std::vector<int>({0})) << "zero steps is synchronous";
    // 20 frames are about 0.33 s, or some 16 fixed steps of 0.02 s, enough for the wait of three.
    w.Step(20);
    // Each call runs after the FixedUpdate of the step it waited for.
    EXPECT_EQ(seenAt, std::vector<int>({0, 1, 3}));
}

TEST(TimedCalls, LerpAtSixtyFramesEndsOnExactlyOneThenCallback) {
    TestWorld w;
    Host* host = MakeHost();
    w.Step(1);
    Trace trace;
    TimedCalls::CallLerp(host, 0.5f, trace.Act(), trace.Done());
    ASSERT_EQ(trace.calls.size(), 1u);
    EXPECT_EQ(trace.calls[0].frame, 0);
    EXPECT_EQ(trace.calls[0].value, 0.0f);
    // Each frame adds (1/60) / 0.5 = 1/30, so the end is due after about 30 frames and 40 leave
    // room.
    w.Step(40);
    std::vector<float> values = trace.Values();
    ASSERT_GE(values.size(), 3u);
    EXPECT_NEAR(values[1], 1.0f / 30.0f, 1e-5);
    EXPECT_NEAR(values[2], 2.0f / 30.0f, 1e-5);
    EXPECT_EQ(values.back(), 1.0f) << "exactly 1, not the sum";
    // The first and the last value are left out of the upper check: between them the values must
    // rise strictly and stay below 1, so 1 is delivered just once.
    for (size_t i = 1; i + 1 < values.size(); ++i) {
        EXPECT_GT(values[i], values[i - 1]);
        EXPECT_LT(values[i], 1.0f);
    }
    // About 30 frames of 1/60 s; the sum reaching 1 may take one frame more in floats.
    EXPECT_GE(values.size(), 31u);
    EXPECT_LE(values.size(), 32u);
    ASSERT_EQ(trace.calls.back().what, "done");
    EXPECT_EQ(trace.Count("done"), 1);
    EXPECT_EQ(trace.calls[trace.calls.size() - 2].value, 1.0f);
    EXPECT_EQ(trace.FrameOf("done"), trace.calls[trace.calls.size() - 2].frame)
        << "callback in the frame of act(1)";
}

TEST(TimedCalls, ZeroDurationLerpFinishesInTheNextFrame) {
    TestWorld w;
    Host* host = MakeHost();
    // The three functions share one signature, so one loop covers them all. A zero duration still
    // delivers 0 inside the call and 1 in the next frame, which with the callback makes three
    // entries.
    for (auto start : {&TimedCalls::CallLerp, &TimedCalls::CallLerpSmooth, &TimedCalls::CallLerpRealtime}) {
        Trace trace;
        start(host, 0.0f, trace.Act(), trace.Done());
        w.Step(1);
        EXPECT_EQ(trace.Values(), std::vector<float>({0.0f, 1.0f}));
        EXPECT_EQ(trace.FrameOf("done"), 1);
        w.Step(2);
        EXPECT_EQ(trace.calls.size(), 3u) << "nothing after the callback";
    }
}

TEST(TimedCalls, ScaledLerpStandsStillAtTimeScaleZeroRealTimeLerpRuns) {
    TestWorld w;
    Host* host = MakeHost();
    w.Step(2);
    Time::SetTimeScale(0);
    Trace scaled;
    TimedCalls::CallLerp(host, 0.5f, scaled.Act(), scaled.Done());
    w.Step(12);  // lets the smoothed delta settle at 0 too
    Trace smooth, real, wait;
    TimedCalls::CallLerpSmooth(host, 0.5f, smooth.Act(), smooth.Done());
    TimedCalls::CallLerpRealtime(host, 0.5f, real.Act(), real.Done());
    TimedCalls::CallWaitForSeconds(host, 0.1f, wait.Done());
    // 60 frames are a full second of real time, twice what the real-time lerp needs. The other
    // routines see no time pass at all.
    w.Step(60);
    for (float v : scaled.Values()) EXPECT_EQ(v, 0.0f) << "a zero delta repeats the previous value";
    EXPECT_EQ(scaled.Count("done"), 0);
    EXPECT_EQ(smooth.Count("done"), 0);
    EXPECT_EQ(wait.Count("done"), 0);
    EXPECT_EQ(real.Values().back(), 1.0f);
    EXPECT_EQ(real.Count("done"), 1);
    EXPECT_NEAR(static_cast<float>(real.FrameOf("done")), 30.0f, 1.0f);

    Time::SetTimeScale(1);
    // Once time runs again the stopped routines go on and finish, so they were only held up. 40
    // frames are about 0.67 s, more than the 0.5 s the longest one needs.
    w.Step(40);
    EXPECT_EQ(scaled.Values().back(), 1.0f);
    EXPECT_EQ(scaled.Count("done"), 1);
    EXPECT_EQ(smooth.Count("done"), 1);
    EXPECT_EQ(wait.Count("done"), 1);
}

TEST(TimedCalls, SmoothLerpFollowsTheSmoothedDelta) {
    TestWorld w;
    Host* host = MakeHost();
    // These frames let the smoothed delta settle at the regular frame length, so that the long
    // frame stands out against it.
    w.Step(30);
    Trace raw, smooth;
    TimedCalls::CallLerp(host, 10.0f, raw.Act());
    TimedCalls::CallLerpSmooth(host, 10.0f, smooth.Act());
    // The plain lerp takes the whole frame, 0.2 / 10 = 0.02. The smoothed delta still carries the
    // short frames before it and so moves less. The duration of 10 s keeps both far from their
    // end.
    w.world.RunFrame(0.2f);  // one long frame
    float rawStep = raw.Values().back(), smoothStep = smooth.Values().back();
    EXPECT_NEAR(rawStep, 0.2f / 10.0f, 1e-6);
    EXPECT_NEAR(smoothStep, Time::smoothDeltaTime() / 10.0f, 1e-6);
    EXPECT_LT(smoothStep, rawStep);
}

TEST(TimedCalls, FixedLerpsAdvanceByScaledOrUnscaledFixedStep) {
    TestWorld w;
    Host* host = MakeHost();
    Time::SetTimeScale(0.5f);
    w.Step(1);
    Trace scaled, unscaled;
    int startSteps = host->fixedSteps;
    int scaledDoneAt = -1, unscaledDoneAt = -1;
    TimedCalls::CallFixedLerp(host, 0.2f, scaled.Act(),
                              [&] { scaledDoneAt = host->fixedSteps - startSteps; });
    TimedCalls::CallFixedLerpRealTime(host, 0.2f, unscaled.Act(),
                                      [&] { unscaledDoneAt = host->fixedSteps - startSteps; });
    // 120 frames are 2 s of real time but 1 s of game time at half speed, which gives about 50
    // fixed steps. Both lerps finish well within that.
    w.Step(120);
    // 0.02 s per step of game time; 0.04 s of real time per step at half speed. The sums of
    // float steps may fall just short of 1 and take one step more.
    EXPECT_NEAR(scaled.Values()[1], 0.1f, 1e-5);
    EXPECT_NEAR(unscaled.Values()[1], 0.2f, 1e-5);
    EXPECT_NEAR(scaledDoneAt, 10, 1);
    EXPECT_NEAR(unscaledDoneAt, 5, 1);
    EXPECT_EQ(scaled.Values().back(), 1.0f);
    EXPECT_EQ(unscaled.Values().back(), 1.0f);
}

TEST(TimedCalls, RealTimeWaitEndsOnTheDurationScaledWaitOnTheSum) {
    // Six frames reach 1.8 s and the seventh 2.1 s, so the wait of 2 s ends between two frames.
    // The real-time wait reports exactly 2.0 in its last call, the scaled one the 2.1 it has
    // summed up.
    TestWorld w(0.3f);  // seven frames make 2.1 s
    Host* host = MakeHost();
    Trace real, scaled;
    TimedCalls::CallWaitForRealTimeSeconds(host, 2.0f, real.Act(), real.Done());
    TimedCalls::CallWaitForSeconds(host, 2.0f, scaled.Act(), scaled.Done());
    w.Step(10);
    EXPECT_EQ(real.Values().front(), 0.0f);
    EXPECT_EQ(real.Values().back(), 2.0f);
    EXPECT_NEAR(real.Values()[real.Values().size() - 2], 1.8f, 1e-4);
    EXPECT_NEAR(scaled.Values().back(), 2.1f, 1e-4) << "not clamped";
    EXPECT_EQ(real.FrameOf("done"), 7);
    EXPECT_EQ(scaled.FrameOf("done"), 7);
    EXPECT_EQ(real.Count("done"), 1);
    EXPECT_EQ(scaled.Count("done"), 1);
}

TEST(TimedCalls, WaitForSecondsWaitsAtLeastTheTime) {
    // Four frames sum to exactly 1.0, so the first wait ends in frame 4 without a rounding error
    // adding a frame. 1.1 s is not reached until the fifth frame, at 1.25 s.
    TestWorld w(0.25f);  // exact in binary
    Host* host = MakeHost();
    Trace trace;
    TimedCalls::CallWaitForSeconds(host, 1.0f, trace.Done("act"));
    TimedCalls::CallWaitForSeconds(host, 1.1f, trace.Done("later"));
    w.Step(8);
    EXPECT_EQ(trace.FrameOf("act"), 4);
    EXPECT_EQ(trace.FrameOf("later"), 5);
}

TEST(TimedCalls, TimerTicksFromTwoAndCarriesTheRemainder) {
    {
        TestWorld w(0.25f);
        Host* host = MakeHost();
        Trace trace;
        // At 0.25 s a frame one interval takes four frames. The first tick reports 2, after one
        // interval has passed. In frame 12 the last tick comes before the callback.
        TimedCalls::CallTimer(host, 3.0f, 1.0f, trace.Tick(), trace.Done());
        EXPECT_TRUE(trace.calls.empty()) << "nothing at the call";
        w.Step(20);
        EXPECT_EQ(trace.Values("tick"), std::vector<float>({2, 3, 4}));
        EXPECT_EQ(trace.calls[0].frame, 4);
        EXPECT_EQ(trace.calls[1].frame, 8);
        EXPECT_EQ(trace.FrameOf("done"), 12);
        EXPECT_EQ(trace.calls.back().what, "done");
    }
    {
        TestWorld w;
        w.world.time().maximumDeltaTime = 10;  // let one frame really last 2.5 s
        Host* host = MakeHost();
        Trace trace;
        TimedCalls::CallTimer(host, 10.0f, 1.0f, trace.Tick());
        // One frame of 2.5 s holds two whole intervals, so two ticks come in it and 0.5 s is left
        // over. The next 0.5 s completes the third interval.
        w.world.RunFrame(2.5f);
        EXPECT_EQ(trace.Values("tick"), std::vector<float>({2, 3}));
        w.world.RunFrame(0.5f);
        EXPECT_EQ(trace.Values("tick"), std::vector<float>({2, 3, 4})) << "0.5 s carried over";
    }
    {
        TestWorld w(0.25f);
        Host* host = MakeHost();
        Trace trace;
        // The timer starts with 0.5 s already counted, so the first tick needs only two more
        // frames and the second a full interval of four.
        TimedCalls::CallTimer(host, 2.0f, 0.5f, 1.0f, trace.Tick(), trace.Done());
        w.Step(10);
        EXPECT_EQ(trace.Values("tick"), std::vector<float>({2, 3}));
        EXPECT_EQ(trace.calls[0].frame, 2) << "the first time counts towards the first tick";
        EXPECT_EQ(trace.calls[1].frame, 6);
    }
}

TEST(TimedCalls, RealTimeTimerReportsWholeIntervalsOnce) {
    TestWorld w;
    w.world.time().maximumDeltaTime = 10;
    Host* host = MakeHost();
    // Time stands still for the scaled timers, so ticks can only come from real time.
    Time::SetTimeScale(0);
    Trace trace;
    TimedCalls::CallTimerRealtime(host, 5.0f, 1.0f, trace.Tick(), trace.Done());
    // Unlike the scaled timer, this one ticks with 1 inside the starting call.
    EXPECT_EQ(trace.Values("tick"), std::vector<float>({1}));
    w.world.RunFrame(0.5f);
    w.world.RunFrame(0.5f);
    EXPECT_EQ(trace.Values("tick"), std::vector<float>({1, 2}));
    // The value is the number of whole intervals passed plus one: 3.5 s gives 3 + 1 = 4, and 3 is
    // never reported. At 5.0 s it gives 6 and the duration is reached.
    w.world.RunFrame(2.5f);  // 3.5 s: three whole intervals, reported once
    EXPECT_EQ(trace.Values("tick"), std::vector<float>({1, 2, 4}));
    EXPECT_EQ(trace.Count("done"), 0);
    w.world.RunFrame(1.5f);
    EXPECT_EQ(trace.Values("tick"), std::vector<float>({1, 2, 4, 6}));
    EXPECT_EQ(trace.Count("done"), 1);
}

TEST(TimedCalls, TimersRejectANonPositiveInterval) {
    TestWorld w;
    Host* host = MakeHost();
    // The interval is checked in the starting call itself, so the exception reaches the caller and
    // not a later frame.
    EXPECT_THROW(TimedCalls::CallTimer(host, 1.0f, 0.0f, ActionInt()), std::invalid_argument);
    EXPECT_THROW(TimedCalls::CallTimerRealtime(host, 1.0f, -1.0f, ActionInt(), Action()),
                 std::invalid_argument);
}

TEST(TimedCalls, SafeStopRoutine) {
    TestWorld w;
    Host* host = MakeHost();
    RoutineHandle none;
    // Stopping an empty handle does nothing in either form, so callers need not check it first.
    TimedCalls::SafeStopRoutine(none);
    TimedCalls::SafeStopRoutine(host, none);
    EXPECT_TRUE(none.empty());

    Trace trace;
    RoutineHandle lerp = TimedCalls::CallLerp(host, 0.5f, trace.Act(), trace.Done());
    EXPECT_FALSE(lerp.empty());
    EXPECT_TRUE(lerp.IsRunning());
    w.Step(5);
    size_t callsBefore = trace.calls.size();
    TimedCalls::SafeStopRoutine(host, lerp);
    // Stopping also empties the caller's handle, so a second stop would do nothing.
    EXPECT_TRUE(lerp.empty());
    w.Step(60);
    EXPECT_EQ(trace.calls.size(), callsBefore);
    EXPECT_EQ(trace.Count("done"), 0);
    for (float v : trace.Values()) EXPECT_LT(v, 1.0f) << "the final act(1) never comes";

    // Another host's handle is not stopped through this host.
    Host* other = MakeHost("other");
    Trace otherTrace;
    RoutineHandle theirs = TimedCalls::CallLerp(other, 0.1f, otherTrace.Act(), otherTrace.Done());
    TimedCalls::SafeStopRoutine(host, theirs);
    // The other lerp needs about six frames, so it finishes within these ten if it was left alone.
    w.Step(10);
    EXPECT_EQ(otherTrace.Count("done"), 1);
}

TEST(TimedCalls, RoutinesEndWithTheirHost) {
    enum class Ending { Deactivate, DeactivateParent, Destroy, DestroyImmediate, DestroyComponent };
    for (Ending ending : {Ending::Deactivate, Ending::DeactivateParent, Ending::Destroy,
                          Ending::DestroyImmediate, Ending::DestroyComponent}) {
        TestWorld w;
        GameObject* parent = GameObject::Create("parent");
        Host* host = MakeHost();
        // The host sits below the parent, so switching the parent off reaches it although its own
        // flag stays on.
        host->transform()->SetParent(parent->transform());
        Trace trace;
        TimedCalls::CallLerp(host, 1.0f, trace.Act(), trace.Done());
        TimedCalls::CallTimer(host, 5.0f, 0.1f, trace.Tick(), trace.Done());
        // 30 fixed steps are about 0.6 s, so this wait is still open when the host ends after
        // three frames.
        TimedCalls::CallWaitForFixedStep(host, 30, trace.Done("fixed"));
        w.Step(3);
        switch (ending) {
            case Ending::Deactivate:
                host->gameObject()->SetActive(false);
                break;
            case Ending::DeactivateParent:
                parent->SetActive(false);
                break;
            case Ending::Destroy:
                engine::Destroy(host->gameObject());
                break;
            case Ending::DestroyImmediate:
                engine::DestroyImmediate(host->gameObject());
                break;
            case Ending::DestroyComponent:
                // Only the component goes; its object stays active, so the routines must be tied
                // to the component itself.
                engine::DestroyImmediate(host);
                break;
        }
        w.Step(1);  // a deferred destruction happens at the end of this frame
        size_t callsBefore = trace.calls.size();
        // Switching things back on must not resume a stopped routine. The host's own flag is
        // touched only in the case that cleared it, since other endings have destroyed the host.
        parent->SetActive(true);
        if (ending == Ending::Deactivate) host->gameObject()->SetActive(true);
        // Two seconds are enough for the lerp and the fixed wait to finish and for the timer to
        // tick, had any of them survived.
        w.Step(120);
        EXPECT_GT(callsBefore, 1u) << "the routines ran before";
        EXPECT_EQ(trace.calls.size(), callsBefore) << static_cast<int>(ending);
        EXPECT_EQ(trace.Count("done"), 0) << static_cast<int>(ending);
        EXPECT_EQ(trace.Count("fixed"), 0) << static_cast<int>(ending);
    }
}

TEST(TimedCalls, HostMustBeThereAndActive) {
    TestWorld w;
    Trace trace;
    // A null host throws, whereas an inactive one below only logs a message and returns an empty
    // handle. Not even the first value is delivered then.
    EXPECT_THROW(TimedCalls::CallLerp(nullptr, 1.0f, trace.Act()), std::invalid_argument);
    Host* host = MakeHost("sleeper");
    host->gameObject()->SetActive(false);
    RoutineHandle handle = TimedCalls::CallLerp(host, 1.0f, trace.Act(), trace.Done());
    EXPECT_TRUE(handle.empty());
    host->gameObject()->SetActive(true);
    w.Step(90);
    EXPECT_TRUE(trace.calls.empty()) << "a routine started on an inactive host never runs";
    EXPECT_TRUE(w.LoggedContaining("sleeper is inactive"));
}

TEST(TimedCalls, EmptyFunctionsCountAsOmitted) {
    TestWorld w;
    Host* host = MakeHost();
    RoutineHandle lerp = TimedCalls::CallLerp(host, 0.1f, ActionFloat(), Action());
    RoutineHandle timer = TimedCalls::CallTimer(host, 0.1f, 0.05f, ActionInt(), Action());
    RoutineHandle wait = TimedCalls::CallWaitForRealTimeSeconds(host, 0.1f, Action());
    TimedCalls::CallWaitForFrame(host, 0, Action());
    // The empty functions have to be skipped, not called. 20 frames are about 0.33 s, past the end
    // of each routine started above.
    EXPECT_NO_THROW(w.Step(20));
    EXPECT_FALSE(lerp.IsRunning());
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_FALSE(wait.IsRunning());
}

TEST(TimedCalls, BuiltRoutinesStartOnlyWhenRun) {
    TestWorld w;
    Host* host = MakeHost();
    Trace trace;
    engine::RoutineFn routine = TimedCalls::DoCallLerp(0.1f, trace.Act(), trace.Done());
    // Building the routine runs none of it: even the value 0, which CallLerp delivers at once,
    // does not come in these frames.
    w.Step(3);
    EXPECT_TRUE(trace.calls.empty());
    // A routine of the caller's own that runs the built lerp as its second half.
    bool firstHalfDone = false;
    // The lambda keeps its own copy of the built routine and passes on what it returns, so the
    // host drives the lerp through it. It is mutable because that copy is called again in each
    // later step.
    host->StartRoutine([&, routine]() mutable {
        if (!firstHalfDone) {
            firstHalfDone = true;
            return engine::RoutineWait::NextFrame;
        }
        return routine();
    });
    EXPECT_TRUE(trace.calls.empty());
    // The first half ends in the starting call, so the lerp takes its first step in this frame and
    // delivers just 0.
    w.Step(1);
    EXPECT_EQ(trace.Values(), std::vector<float>({0.0f}));
    w.Step(10);
    EXPECT_EQ(trace.Values().back(), 1.0f);
    EXPECT_EQ(trace.Count("done"), 1);
}

}  // namespace
