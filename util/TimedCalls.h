#pragma once
// Every delay, countdown and interpolation of the game: a routine started on a host component
// that calls back into plain function objects. The first step runs inside the call, before the
// handle is returned; later steps run once per frame after Update (or after each fixed step),
// only while the host is alive and active. Deactivating or destroying the host, or
// SafeStopRoutine, ends the routine without any further call.
//
// Time bases: scaled frame delta = engine::Time::deltaTime() (0 while the time scale is 0),
// smoothed = smoothDeltaTime(), fixed step = fixedDeltaTime(), unscaled fixed step =
// fixedUnscaledDeltaTime(), real time = realtimeSinceStartup().
//
// An empty function passed as `act`, `action` or `callback` counts as omitted: the matching
// ActionExtensions empty callback stands in. A null host is a programming error and throws
// std::invalid_argument; an inactive host starts nothing (a warning names it) and gives an
// empty handle.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "util/ActionExtensions.h"
#include "util/RoutineHandle.h"

class TimedCalls {
public:
    // Frames and fixed steps.
    static RoutineHandle CallWaitForOneFrame(engine::Component* host, Action act);
    static RoutineHandle CallWaitForFrame(engine::Component* host, int frameCount, Action act);
    static RoutineHandle CallWaitForOneFixedStep(engine::Component* host, Action act);
    static RoutineHandle CallWaitForFixedStep(engine::Component* host, int frameCount, Action act);

    // Scaled time.
    static RoutineHandle CallWaitForSeconds(engine::Component* host, float seconds, Action act);
    static RoutineHandle CallWaitForSeconds(engine::Component* host, float seconds, ActionFloat act,
                                            Action callback);

    // Real time.
    static RoutineHandle CallWaitForRealTimeSeconds(engine::Component* host, float seconds, Action callback);
    static RoutineHandle CallWaitForRealTimeSeconds(engine::Component* host, float seconds, ActionFloat act,
                                                    Action callback);

    // Interpolations: act sees 0 first and exactly 1 last, then callback.
    static RoutineHandle CallLerp(engine::Component* host, float duration, ActionFloat act,
                                  Action callback = {});
    static RoutineHandle CallLerpSmooth(engine::Component* host, float duration, ActionFloat act,
                                        Action callback = {});
    static RoutineHandle CallLerpRealtime(engine::Component* host, float duration, ActionFloat act,
                                          Action callback = {});
    static RoutineHandle CallFixedLerp(engine::Component* host, float duration, ActionFloat act,
                                       Action callback = {});
    static RoutineHandle CallFixedLerpRealTime(engine::Component* host, float duration, ActionFloat act,
                                               Action callback = {});

    // Countdowns. CallTimer's first tick passes 2; several ticks may fire in one frame.
    static RoutineHandle CallTimer(engine::Component* host, float seconds, float interval, ActionInt action,
                                   Action callback = {});
    static RoutineHandle CallTimer(engine::Component* host, float seconds, float firstTime, float interval,
                                   ActionInt action, Action callback = {});
    // Passes 1 at the call, then n + 1 once whenever the whole number n of intervals changes.
    static RoutineHandle CallTimerRealtime(engine::Component* host, float seconds, float interval,
                                           ActionInt action, Action callback);

    // Stops the routine (if any) and clears the handle. An empty handle is ignored.
    static void SafeStopRoutine(RoutineHandle& handle);
    // The same, for a caller that names the host; the routine is stopped on `host` only.
    static void SafeStopRoutine(engine::Component* host, RoutineHandle& handle);

    // The interpolation routines, not started, for a caller that runs them inside a routine
    // of its own. The returned step function does the first step when first called.
    static engine::RoutineFn DoCallLerp(float duration, ActionFloat act, Action callback = {});
    static engine::RoutineFn DoCallLerpSmooth(float duration, ActionFloat act, Action callback = {});
    static engine::RoutineFn DoCallLerpRealtime(float duration, ActionFloat act, Action callback = {});
    static engine::RoutineFn DoCallFixedLerp(float duration, ActionFloat act, Action callback = {});
    static engine::RoutineFn DoCallFixedLerpRealTime(float duration, ActionFloat act, Action callback = {});

private:
    static RoutineHandle Start(engine::Component* host, const char* operation, engine::RoutineFn routine);
};
