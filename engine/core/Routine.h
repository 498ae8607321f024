#pragma once
// Host-bound resumable routines: a step function that says what it waits for next.
// The first step runs inside StartRoutine; later steps run once per frame (after Update)
// or once per fixed step, only while the host component is alive and its object active.
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

enum class RoutineWait { NextFrame, NextFixedStep, Done };
using RoutineFn = std::function<RoutineWait()>;

struct RoutineState {
    RoutineFn step;
    RoutineWait wait = RoutineWait::NextFrame;
    bool running = true;
    int64_t scheduledAt = 0;  // frame or fixed-step count when it last yielded
    std::weak_ptr<const char> hostAlive;
};

// Identifies a started routine so that it can be stopped. Empty when nothing was started.
class RoutineRef {
public:
    RoutineRef() = default;
    explicit RoutineRef(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    // True for a handle that never received a routine, or whose routine has ended.
    bool empty() const { return !IsRunning(); }
    bool IsRunning() const {
        auto s = state_.lock();
        return s && s->running;
    }
    void Stop() const {
        if (auto s = state_.lock()) s->running = false;
    }

private:
    std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
