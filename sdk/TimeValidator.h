#pragma once
// Whether the device's time may be trusted. In this game every validation succeeds at once:
// from its set-up on the validator is Succeeded with the result Success, so a callback handed
// to TimeValidation is answered before the call returns, and the game keeps the device clock
// for its cool-downs and launch days. Before the set-up (its object not yet active) callers
// wait, each with a TimeValidateRoutine to leave the wait, and are answered at the set-up.
// A scene-wide manager.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "sdk/TimeValidationResult.h"
#include "util/ActionExtensions.h"
#include "util/RoutineHandle.h"
#include "util/SceneSingleton.h"

// A caller's place among the callers waiting for a validation.
class TimeValidateRoutine {
public:
    explicit TimeValidateRoutine(Action removeAction)
        : removeAction(ActionExtensions::OrEmpty(std::move(removeAction))) {}
    Action removeAction;
    // Leaves the wait; a second call does nothing.
    void Remove() {
        Action remove = std::move(removeAction);
        removeAction = ActionExtensions::EmptyAction();
        remove();
    }
};

class TimeValidateRoutineExtensions {
public:
    static void StopRoutine(const std::shared_ptr<TimeValidateRoutine>& handle) {
        if (handle) handle->Remove();
    }
};

class TimeValidator : public SceneSingleton<TimeValidator> {
public:
    using Callback = std::function<void(TimeValidationResult)>;

    float boundaryMinutes = 5;

    void Awake() override;

    RoutineHandle BeginTimeValidation();
    // Answers at once (and returns null) unless a validation is under way.
    std::shared_ptr<TimeValidateRoutine> TimeValidation(Callback callback);

    TimeValidateState state() const { return state_; }
    TimeValidationResult result() const { return result_; }
    size_t WaitingCount() const { return callbackList_.size(); }

private:
    void Succeed();

    TimeValidateState state_ = TimeValidateState::Requesting;
    TimeValidationResult result_ = TimeValidationResult::Success;
    std::vector<std::pair<int, Callback>> callbackList_;
    int nextCallbackId_ = 1;
};
