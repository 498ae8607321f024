/*
 * Tweens the object's local scale between two stored sizes. The overloads without a start size
 * read the present scale at the moment of the call, and all of them end in the one that takes both
 * sizes and a callback, which hands the step function to Begin.
 */
#include "util/LocalScaleTo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

void LocalScaleTo::ChangeLocalScale(engine::Vector3 target, float interval, EasingType easingType) {
    ChangeLocalScale(transform()->localScale(), target, interval, Action(), easingType);
}

void LocalScaleTo::ChangeLocalScale(engine::Vector3 target, float interval, Action callback,
                                    EasingType easingType) {
    ChangeLocalScale(transform()->localScale(), target, interval, std::move(callback), easingType);
}

void LocalScaleTo::ChangeLocalScale(engine::Vector3 from, engine::Vector3 target, float interval,
                                    EasingType easingType) {
    // The empty Action selects the five-argument overload; without it this call would resolve to
    // itself and recurse.
    ChangeLocalScale(from, target, interval, Action(), easingType);
}

void LocalScaleTo::ChangeLocalScale(engine::Vector3 from, engine::Vector3 target, float interval,
                                    Action callback, EasingType easingType) {
    fromLocalScale = from;
    targetLocalScale = target;
    // The step reads both sizes from the members each time, so changing those public fields during
    // a tween changes its path.
    Begin([this](float p) { transform()->SetLocalScale(Mix(fromLocalScale, targetLocalScale, p)); }, interval,
          std::move(callback), easingType);
}

RADISH_COMPONENT(LocalScaleTo, SomethingTo) {}
