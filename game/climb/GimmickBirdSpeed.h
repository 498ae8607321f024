#pragma once
// A bird that flies off when something enters its trigger area: it leaves its block and
// crosses horizontally from its x to the mirrored x at `speed` units per second. It fires
// once: the gimmick's own collider is removed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

class GimmickBirdSpeed : public engine::Component {
public:
    float speed = 1;  // world units per second
    engine::Ref<engine::Transform> bird;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
