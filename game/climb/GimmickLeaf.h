#pragma once
// A leaf with a particle effect. A contact from its zone (through a trigger sender) switches
// the effect on and remembers the climber, or stops its emission when it is already on.
// While the effect's object is active, girlFollowPivot (carried by the leaf) keeps level with
// the climber.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/climb/GimmickParent.h"
#include "game/climb/Girl.h"

class GimmickLeaf : public GimmickParent {
public:
    engine::Ref<engine::Transform> girlFollowPivot;
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<Girl> girl;

    void OnEventTriggerEnter(engine::Collider2D* other);

    void Start() override;
    // After the climber has moved this frame.
    void LateUpdate() override;
};
