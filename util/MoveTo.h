#pragma once
// Moves its object in world space from one position to another (a tween, see SomethingTo).
#include "util/SomethingTo.h"

class MoveTo : public SomethingTo {
public:
    engine::Vector3 fromPosition, targetPosition;

    // From where the object is now.
    void ChangePosition(engine::Vector3 target, float interval, EasingType easingType = EasingType::Linear);
    void ChangePosition(engine::Vector3 target, float interval, Action callback,
                        EasingType easingType = EasingType::Linear);
    // From `from`; the object stays where it is until the first step.
    void ChangePosition(engine::Vector3 from, engine::Vector3 target, float interval,
                        EasingType easingType = EasingType::Linear);
    void ChangePosition(engine::Vector3 from, engine::Vector3 target, float interval, Action callback,
                        EasingType easingType = EasingType::Linear);

    // The world position the object had when this component was created.
    engine::Vector3 InitializePosition() const { return initializePosition_; }

    void Awake() override;

private:
    engine::Vector3 initializePosition_;
};
