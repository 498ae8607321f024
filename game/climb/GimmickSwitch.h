#pragma once
// A switch the climber pushes by clinging on it: in the first physics step in which she is
// inside its trigger area, neither climbing nor failed, it plays "Push" and raises
// onSwitchPushed (wired in the block to other objects). It is pushed once.
#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "game/climb/GimmickParent.h"

class GimmickSwitch : public GimmickParent {
public:
    engine::Ref<engine::Animator> switchAnimator;  // trigger "Push"
    engine::Event onSwitchPushed;
    bool isPushed = false;

    void OnTriggerStay2D(engine::Collider2D* other) override;
};
