/*
 * Tweens the object's world position between two stored points. Overloads without a start point
 * take the present position when called, and all of them pass through the one with both points and
 * a callback, which starts the tween.
 */
#include "util/MoveTo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

// Recorded once here, so later tweens do not change what InitializePosition returns.
void MoveTo::Awake() { initializePosition_ = transform()->position(); }

void MoveTo::ChangePosition(engine::Vector3 target, float interval, EasingType easingType) {
    ChangePosition(transform()->position(), target, interval, Action(), easingType);
}

void MoveTo::ChangePosition(engine::Vector3 target, float interval, Action callback, EasingType easingType) {
    ChangePosition(transform()->position(), target, interval, std::move(callback), easingType);
}

void MoveTo::ChangePosition(engine::Vector3 from, engine::Vector3 target, float interval,
                            EasingType easingType) {
    ChangePosition(from, target, interval, Action(), easingType);
}

void MoveTo::ChangePosition(engine::Vector3 from, engine::Vector3 target, float interval, Action callback,
                            EasingType easingType) {
    // Both ends are stored before Begin, because the step function reads them from the members
    // rather than from copies.
    fromPosition = from;
    targetPosition = target;
    Begin([this](float p) { transform()->SetPosition(Mix(fromPosition, targetPosition, p)); }, interval,
          std::move(callback), easingType);
}

RADISH_COMPONENT(MoveTo, SomethingTo) {}
