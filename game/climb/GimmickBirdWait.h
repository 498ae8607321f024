#pragma once
// A bird that appears when something enters its trigger area (its animator is enabled and it
// leaves its block) and flies away `waitTime` seconds after OnBeginTimer, which a scene event
// (an animation event or a switch) calls. It fires once: the gimmick's own collider is removed.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

class GimmickBirdWait : public engine::Component {
public:
    float waitTime = 1;
    engine::Ref<engine::Animator> animator;  // the bird's; trigger "Hide"

    void OnBeginTimer();

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
