/*
 * Answers time validations without measuring any time. Awake and BeginTimeValidation both lead to
 * Succeed, which answers the queued callers; from then on TimeValidation answers directly.
 */
#include "sdk/TimeValidator.h"

#include <algorithm>

#include "engine/core/Registry.h"

void TimeValidator::Awake() {
    if (CheckInstance()) return;
    Succeed();
}

RoutineHandle TimeValidator::BeginTimeValidation() {
    Succeed();
    return {};
}

void TimeValidator::Succeed() {
    // Set before the callbacks run, so one that calls TimeValidation again is answered at once
    // instead of queued.
    result_ = TimeValidationResult::Success;
    state_ = TimeValidateState::Succeeded;
    // Callers that asked before the set-up are answered now rather than left waiting.
    auto waiting = std::move(callbackList_);
    // With the queue already empty, a Remove from inside a callback cannot disturb the loop over
    // `waiting`.
    callbackList_.clear();
    for (auto& [id, callback] : waiting) callback(result_);
}

std::shared_ptr<TimeValidateRoutine> TimeValidator::TimeValidation(Callback callback) {
    if (!callback) callback = [](TimeValidationResult) {};
    if (state_ != TimeValidateState::Requesting) {
        callback(result_);
        return nullptr;
    }
    int id = nextCallbackId_++;
    callbackList_.emplace_back(id, std::move(callback));
    engine::Ref<TimeValidator> self(this);
    // Entries are erased by id because their positions shift.
    return std::make_shared<TimeValidateRoutine>([self, id] {
        if (TimeValidator* validator = self.get())
            std::erase_if(validator->callbackList_, [id](const auto& entry) { return entry.first == id; });
    });
}

RADISH_COMPONENT(TimeValidator, engine::Component) {
    t.Field("boundaryMinutes", &TimeValidator::boundaryMinutes);
}
