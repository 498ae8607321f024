#pragma once
// Base of every dialog's controller: the shared first half of closing. A dialog's own Hide
// calls this, then runs its closing step (its queue's HideDialog, its callbacks, the unload of
// its scene) one frame later.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DialogManagerParent : public engine::Component {
public:
    // Plays the hide animation when present.
    engine::Ref<engine::Animator> dialogAnimator;
    // Set once closing has begun; buttons that must act once check it.
    bool isHiding = false;

    virtual void Hide();
};
