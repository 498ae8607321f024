/*
 * Builds delays, interpolations and timers as step functions and runs them on a host component.
 * Each call to such a function does one step and returns either the wait before the next step or
 * Done. The Call methods put the function together, through CountSteps, Lerp or a lambda of their
 * own, and pass it to Start, which checks the host and launches it. Progress lives inside each
 * step function, so several routines can run side by side.
 */
#include "util/TimedCalls.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using engine::RoutineFn;
using engine::RoutineWait;
using engine::Time;

namespace {

using Delta = float (*)();

float ScaledDelta() { return Time::deltaTime(); }
float SmoothDelta() { return Time::smoothDeltaTime(); }
float FixedDelta() { return Time::fixedDeltaTime(); }
float FixedUnscaledDelta() { return Time::fixedUnscaledDeltaTime(); }

// t advances by delta / duration each step. A zero delta repeats the previous value; a
// duration of zero (or less) reaches 1 on the first step with a non-zero delta.
RoutineFn Lerp(float duration, ActionFloat act, Action callback, Delta delta, RoutineWait wait) {
    act = ActionExtensions::OrEmpty(std::move(act));
    callback = ActionExtensions::OrEmpty(std::move(callback));
    return [=, t = 0.0f, started = false]() mutable {
        // The first call only reports 0 and reads no delta, because the current delta covers time
        // from before the routine began.
        if (!started) {
            started = true;
            act(0);
            return wait;
        }
        float d = delta();
        if (d > 0) t = duration > 0 ? t + d / duration : 1.0f;
        // An overshoot is cut to exactly 1: with a duration of 1 and deltas of 0.4, act gets 0,
        // 0.4, 0.8 and then 1 in place of 1.2. The callback comes after that last value.
        if (t >= 1) {
            act(1);
            callback();
            return RoutineWait::Done;
        }
        act(t);
        return wait;
    };
}

// Counts calls, not time. With a count of 1 the first call raises i to 1 and waits, and the second
// runs act. A count of 0 or less runs act in the very first call, without any wait.
RoutineFn CountSteps(int count, Action act, RoutineWait wait) {
    act = ActionExtensions::OrEmpty(std::move(act));
    return [=, i = 0]() mutable {
        if (i >= count) {
            act();
            return RoutineWait::Done;
        }
        ++i;
        return wait;
    };
}

// Guards the timers: an interval of 0 could keep CallTimer's while loop running for ever and would
// be a zero divisor in CallTimerRealtime. The negated test also rejects NaN, for which interval >
// 0 is false.
void RequirePositive(float interval, const char* operation) {
    if (!(interval > 0))
        throw std::invalid_argument(std::string("TimedCalls::") + operation +
                                    ": interval must be above 0, got " + std::to_string(interval));
}

}  // namespace

// The routine has not run a step when the checks are made, so if one of them fails, none of its
// callbacks has been called.
RoutineHandle TimedCalls::Start(engine::Component* host, const char* operation, RoutineFn routine) {
    if (!host)
        throw std::invalid_argument(std::string("TimedCalls::") + operation + ": the host component is null");
    // A component without a game object is handled like an inactive one, and the warning text
    // falls back so that a null object is not dereferenced.
    if (!host->gameObject() || !host->gameObject()->activeInHierarchy()) {
        engine::Log::Warning(
            std::string("TimedCalls::") + operation + " was not started: " +
            (host->gameObject() ? host->gameObject()->Path() : std::string("a detached component")) +
            " is inactive.");
        return {};
    }
    return RoutineHandle(host->StartRoutine(std::move(routine)), host);
}

RoutineHandle TimedCalls::CallWaitForOneFrame(engine::Component* host, Action act) {
    return Start(host, "CallWaitForOneFrame", CountSteps(1, std::move(act), RoutineWait::NextFrame));
}

RoutineHandle TimedCalls::CallWaitForFrame(engine::Component* host, int frameCount, Action act) {
    return Start(host, "CallWaitForFrame", CountSteps(frameCount, std::move(act), RoutineWait::NextFrame));
}

RoutineHandle TimedCalls::CallWaitForOneFixedStep(engine::Component* host, Action act) {
    return Start(host, "CallWaitForOneFixedStep", CountSteps(1, std::move(act), RoutineWait::NextFixedStep));
}

RoutineHandle TimedCalls::CallWaitForFixedStep(engine::Component* host, int frameCount, Action act) {
    return Start(host, "CallWaitForFixedStep",
                 CountSteps(frameCount, std::move(act), RoutineWait::NextFixedStep));
}

RoutineHandle TimedCalls::CallWaitForSeconds(engine::Component* host, float seconds, Action act) {
    act = ActionExtensions::OrEmpty(std::move(act));
    // Scaled time summed in double, so that sixty frames of 1/60 s really make one second.
    return Start(host, "CallWaitForSeconds", [=, elapsed = 0.0, started = false]() mutable {
        // The starting step adds no delta, so even 0 seconds fires one frame later, and 0.5
        // seconds at deltas of 0.25 fires on the second frame after the call.
        if (started) {
            elapsed += Time::deltaTime();
            if (elapsed >= seconds) {
                act();
                return RoutineWait::Done;
            }
        }
        started = true;
        return RoutineWait::NextFrame;
    });
}

RoutineHandle TimedCalls::CallWaitForSeconds(engine::Component* host, float seconds, ActionFloat act,
                                             Action callback) {
    act = ActionExtensions::OrEmpty(std::move(act));
    callback = ActionExtensions::OrEmpty(std::move(callback));
    // act gets elapsed seconds, not a fraction. With 1 second and deltas of 0.4 it sees 0, 0.4,
    // 0.8 and 1.2, and the callback follows in the same step.
    return Start(host, "CallWaitForSeconds", [=, t = 0.0f, started = false]() mutable {
        if (!started) {
            started = true;
            act(0);
            return RoutineWait::NextFrame;
        }
        t += Time::deltaTime();
        act(t);  // not clamped: the last value may exceed `seconds`
        if (!(t < seconds)) {
            callback();
            return RoutineWait::Done;
        }
        return RoutineWait::NextFrame;
    });
}

RoutineHandle TimedCalls::CallWaitForRealTimeSeconds(engine::Component* host, float seconds,
                                                     Action callback) {
    return CallWaitForRealTimeSeconds(host, seconds, ActionExtensions::EmptyActionFloat(),
                                      std::move(callback));
}

RoutineHandle TimedCalls::CallWaitForRealTimeSeconds(engine::Component* host, float seconds, ActionFloat act,
                                                     Action callback) {
    act = ActionExtensions::OrEmpty(std::move(act));
    callback = ActionExtensions::OrEmpty(std::move(callback));
    return Start(host, "CallWaitForRealTimeSeconds", [=, start = 0.0f, started = false]() mutable {
        if (!started) {
            started = true;
            start = Time::realtimeSinceStartup();
            act(0);
            return RoutineWait::NextFrame;
        }
        // Measured from one stored start, not summed from deltas, so a time scale of 0 does not
        // hold it back.
        float elapsed = Time::realtimeSinceStartup() - start;
        if (elapsed >= seconds) {
            act(seconds);
            callback();
            return RoutineWait::Done;
        }
        act(elapsed);
        return RoutineWait::NextFrame;
    });
}

RoutineHandle TimedCalls::CallLerp(engine::Component* host, float duration, ActionFloat act,
                                   Action callback) {
    return Start(host, "CallLerp", DoCallLerp(duration, std::move(act), std::move(callback)));
}

RoutineHandle TimedCalls::CallLerpSmooth(engine::Component* host, float duration, ActionFloat act,
                                         Action callback) {
    return Start(host, "CallLerpSmooth", DoCallLerpSmooth(duration, std::move(act), std::move(callback)));
}

RoutineHandle TimedCalls::CallLerpRealtime(engine::Component* host, float duration, ActionFloat act,
                                           Action callback) {
    return Start(host, "CallLerpRealtime", DoCallLerpRealtime(duration, std::move(act), std::move(callback)));
}

RoutineHandle TimedCalls::CallFixedLerp(engine::Component* host, float duration, ActionFloat act,
                                        Action callback) {
    return Start(host, "CallFixedLerp", DoCallFixedLerp(duration, std::move(act), std::move(callback)));
}

RoutineHandle TimedCalls::CallFixedLerpRealTime(engine::Component* host, float duration, ActionFloat act,
                                                Action callback) {
    return Start(host, "CallFixedLerpRealTime",
                 DoCallFixedLerpRealTime(duration, std::move(act), std::move(callback)));
}

RoutineHandle TimedCalls::CallTimer(engine::Component* host, float seconds, float interval, ActionInt action,
                                    Action callback) {
    return CallTimer(host, seconds, 0, interval, std::move(action), std::move(callback));
}

RoutineHandle TimedCalls::CallTimer(engine::Component* host, float seconds, float firstTime, float interval,
                                    ActionInt action, Action callback) {
    RequirePositive(interval, "CallTimer");
    action = ActionExtensions::OrEmpty(std::move(action));
    callback = ActionExtensions::OrEmpty(std::move(callback));
    // firstTime is a head start, not a delay: with an interval of 1 and a firstTime of 0.25, the
    // first tick comes after 0.75 seconds.
    return Start(host, "CallTimer", [=, t = 0.0f, timer = firstTime, counter = 1, started = false]() mutable {
        if (!started) {
            started = true;
            return RoutineWait::NextFrame;
        }
        float d = Time::deltaTime();
        t += d;
        timer += d;
        // Catches up after a long frame and keeps the remainder: an interval of 1 and a delta of
        // 2.5 from an empty timer give two ticks and leave 0.5. Ticks due in the final step fire
        // before the callback.
        while (timer >= interval) {
            counter += 1;
            timer -= interval;
            action(counter);
        }
        if (!(t < seconds)) {
            callback();
            return RoutineWait::Done;
        }
        return RoutineWait::NextFrame;
    });
}

RoutineHandle TimedCalls::CallTimerRealtime(engine::Component* host, float seconds, float interval,
                                            ActionInt action, Action callback) {
    RequirePositive(interval, "CallTimerRealtime");
    action = ActionExtensions::OrEmpty(std::move(action));
    callback = ActionExtensions::OrEmpty(std::move(callback));
    return Start(host, "CallTimerRealtime", [=, start = 0.0f, counter = 0, started = false]() mutable {
        if (!started) {
            started = true;
            start = Time::realtimeSinceStartup();
            action(1);
            return RoutineWait::NextFrame;
        }
        float elapsed = Time::realtimeSinceStartup() - start;
        // Truncation gives the number of whole intervals passed. Skipped ones are not made up for:
        // with an interval of 1, a jump from 0.9 to 2.5 seconds calls action(3) only, where
        // CallTimer would tick twice.
        int n = static_cast<int>(elapsed / interval);
        if (n != counter) {
            counter = n;
            action(n + 1);
        }
        if (!(elapsed < seconds)) {
            callback();
            return RoutineWait::Done;
        }
        return RoutineWait::NextFrame;
    });
}

void TimedCalls::SafeStopRoutine(RoutineHandle& handle) {
    if (handle.empty()) return;
    handle.Stop();
    handle.Reset();
}

void TimedCalls::SafeStopRoutine(engine::Component* host, RoutineHandle& handle) {
    if (handle.empty()) return;
    // Only two known and different hosts block the stop; a null host argument or a handle without
    // a host goes on. On a mismatch the handle is left untouched, so its owner can still stop the
    // routine.
    if (host && handle.host() && handle.host() != host) return;  // not this host's routine
    handle.Stop();
    handle.Reset();
}

RoutineFn TimedCalls::DoCallLerp(float duration, ActionFloat act, Action callback) {
    return Lerp(duration, std::move(act), std::move(callback), ScaledDelta, RoutineWait::NextFrame);
}

RoutineFn TimedCalls::DoCallLerpSmooth(float duration, ActionFloat act, Action callback) {
    return Lerp(duration, std::move(act), std::move(callback), SmoothDelta, RoutineWait::NextFrame);
}

RoutineFn TimedCalls::DoCallLerpRealtime(float duration, ActionFloat act, Action callback) {
    act = ActionExtensions::OrEmpty(std::move(act));
    callback = ActionExtensions::OrEmpty(std::move(callback));
    // start is read in the first step, not when the function is built, so time that passes before
    // the caller runs it does not count.
    return [=, start = 0.0f, started = false]() mutable {
        if (!started) {
            started = true;
            start = Time::realtimeSinceStartup();
            act(0);
            return RoutineWait::NextFrame;
        }
        float elapsed = Time::realtimeSinceStartup() - start;
        if (elapsed >= duration) {
            act(1);
            callback();
            return RoutineWait::Done;
        }
        // Reached only while elapsed is below duration, so a zero duration ends above and is not
        // divided by; 0.5 seconds of 2 gives 0.25.
        act(elapsed / duration);
        return RoutineWait::NextFrame;
    };
}

RoutineFn TimedCalls::DoCallFixedLerp(float duration, ActionFloat act, Action callback) {
    // The delta and the wait belong together: a fixed delta is added once per fixed step. Waiting
    // for the next frame instead would tie the speed to the frame rate.
    return Lerp(duration, std::move(act), std::move(callback), FixedDelta, RoutineWait::NextFixedStep);
}

RoutineFn TimedCalls::DoCallFixedLerpRealTime(float duration, ActionFloat act, Action callback) {
    return Lerp(duration, std::move(act), std::move(callback), FixedUnscaledDelta,
                RoutineWait::NextFixedStep);
}
