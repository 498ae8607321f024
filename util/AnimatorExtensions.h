#pragma once
// Animator helpers.
#include "engine/anim/Animator.h"

class AnimatorExtensions {
public:
    // The animator's first state behaviour of type T (layers, then states, in controller
    // order); null when it has none or no controller.
    template <class T>
    static T* FindBehaviour(engine::Animator* animator) {
        return animator ? animator->GetBehaviour<T>() : nullptr;
    }
};
