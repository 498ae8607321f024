#pragma once
// A farm hand that reaches out of the radish and grabs the climber. Its zones, reached in
// turn, make it appear beside her (Show, following her height) and reach for her (ToGrab,
// the hand moving from x = 0 towards the edge as the animation raises grabLerp). The
// animation marks the grabbing moment (OnGrab); a contact with the hand then catches her
// (Grabbed: she fails and is carried by grabPivot), and if nothing was caught by the end of
// the grab (OnHide) the arm hides.
//
// The two zones stay where they were placed while the arm moves: at start they move out from
// under the arm to its parent, and they go when the arm is destroyed.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/climb/GimmickParent.h"
#include "game/climb/Girl.h"

enum class ArmState : int32_t { Default = 0, Show = 1, ToGrab = 2, Grab = 3, Grabbed = 4, Hide = 5 };

class GimmickFarmerArm : public GimmickParent {
public:
    float grabLerp = 0;  // how far the hand has reached towards the edge, 0 to 1; animated
    engine::Ref<engine::Collider2D> showTrigger;    // entering it makes the arm appear
    engine::Ref<engine::Collider2D> toGrabTrigger;  // entering it makes the arm reach
    engine::Ref<engine::Animator> armAnimator;      // triggers "Show", "ToGrab", "Hide"
    engine::Ref<engine::Transform> grabPivot;       // the point of the hand that carries her
    ArmState state = ArmState::Default;
    engine::Ref<Girl> girl;  // whoever the first contact brought

    // A contact of one of the zones or of the arm's own trigger area.
    void OnEventTriggerEnter(engine::Collider2D* other);
    // Animation events: the grabbing moment, and the end of the grab.
    void OnGrab();
    void OnHide();

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override { OnEventTriggerEnter(other); }
    // After the climber has moved this frame.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ChangeState(ArmState next);
};

#include "engine/core/Registry.h"
RADISH_ENUM(ArmState, "Default", "Show", "ToGrab", "Grab", "Grabbed", "Hide");
