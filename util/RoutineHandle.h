#pragma once
// Identifies a routine started by TimedCalls on its host component, so that it can be stopped.
// Empty when it never received a routine, when its routine finished inside its first step,
// or after SafeStopRoutine cleared it. A handle whose routine has since ended is not empty,
// but no longer running; stopping it again does nothing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(engine::RoutineRef routine, engine::Component* host)
        : routine_(routine), host_(host), held_(routine.IsRunning()) {}

    bool empty() const { return !held_; }
    // True while the routine waits for its next step.
    bool IsRunning() const { return routine_.IsRunning(); }
    // The component the routine runs on; null once that component is gone.
    engine::Component* host() const { return host_.get(); }
    const engine::RoutineRef& routine() const { return routine_; }

    // Ends the routine: none of its callbacks run afterwards.
    void Stop() const { routine_.Stop(); }
    void Reset() { *this = RoutineHandle(); }

private:
    engine::RoutineRef routine_;
    engine::Ref<engine::Component> host_;
    bool held_ = false;
};
