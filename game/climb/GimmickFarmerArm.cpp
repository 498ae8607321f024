/*
 * Runs the arm as a state machine driven by contacts and animation events. Every contact arrives
 * at OnEventTriggerEnter, where the present state, not the zone touched, decides what it means.
 * ChangeState performs what happens once on entering a state, while LateUpdate places the arm each
 * frame during Show and ToGrab.
 */
#include "game/climb/GimmickFarmerArm.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/climb/GimmickGirlContact.h"

void GimmickFarmerArm::Start() {
    for (const auto& zone : {showTrigger, toGrabTrigger})
        if (zone) zone->transform()->SetParent(transform()->parent());
}

// As siblings of the arm, the zones would outlive it unless destroyed here.
void GimmickFarmerArm::OnDestroy() {
    for (const auto& zone : {showTrigger, toGrabTrigger})
        if (zone) engine::Destroy(zone->gameObject());
}

void GimmickFarmerArm::OnEventTriggerEnter(engine::Collider2D* other) {
    switch (state) {
        case ArmState::Default:
            // The climber is looked up only on this first contact. While girl is null, the
            // following and the catch are both skipped.
            girl = GirlOf(other);
            ChangeState(ArmState::Show);
            break;
        case ArmState::Show:
            ChangeState(ArmState::ToGrab);
            break;
        case ArmState::Grab:
            ChangeState(ArmState::Grabbed);
            break;
        // Contacts during ToGrab, Grabbed and Hide change nothing, so touching the hand before the
        // grabbing moment does no harm.
        default:
            break;
    }
}

// Set directly because entering Grab has no effect of its own in ChangeState. From here LateUpdate
// leaves the arm still, and the next contact counts as a catch.
void GimmickFarmerArm::OnGrab() { state = ArmState::Grab; }

void GimmickFarmerArm::OnHide() {
    // After a catch the state is Grabbed, so the end of the animation does not hide the arm that
    // carries her.
    if (state == ArmState::Grab) ChangeState(ArmState::Hide);
}

void GimmickFarmerArm::ChangeState(ArmState next) {
    // Re-entering the same state must not fire its animator trigger a second time.
    if (state == next) return;
    state = next;
    switch (state) {
        case ArmState::Show:
            if (armAnimator) armAnimator->SetTrigger("Show");
            // Takes over her whole position once; after this, Show follows only her height.
            if (girl) transform()->SetPosition(girl->transform()->position());
            break;
        case ArmState::ToGrab:
            if (armAnimator) armAnimator->SetTrigger("ToGrab");
            break;
        case ArmState::Grabbed:
            if (girl && grabPivot) girl->Grabbed(grabPivot.get());
            break;
        case ArmState::Hide:
            if (armAnimator) armAnimator->SetTrigger("Hide");
            break;
        default:
            break;
    }
}

void GimmickFarmerArm::LateUpdate() {
    engine::Vector3 p = transform()->position();
    if (state == ArmState::Show && girl) {
        p.y = girl->PositionY();
        transform()->SetPosition(p);
    } else if (state == ArmState::ToGrab && grabPivot && findAdsorptionPositionAndAngleFunc) {
        // The edge is sought at the hand's height, not the arm's. With the edge at x = 2.4 and
        // grabLerp at 0.5 the arm goes to x = 1.2; the clamp stops an animation overshoot from
        // carrying it past the edge.
        float edgeX = findAdsorptionPositionAndAngleFunc(grabPivot->position().y).x;
        p.x = std::clamp(grabLerp, 0.0f, 1.0f) * edgeX;
        transform()->SetPosition(p);
    }
}

RADISH_COMPONENT(GimmickFarmerArm, GimmickParent) {
    t.Field("grabLerp", &GimmickFarmerArm::grabLerp)
        .Field("showTrigger", &GimmickFarmerArm::showTrigger)
        .Field("toGrabTrigger", &GimmickFarmerArm::toGrabTrigger)
        .Field("armAnimator", &GimmickFarmerArm::armAnimator)
        .Field("grabPivot", &GimmickFarmerArm::grabPivot)
        .Field("state", &GimmickFarmerArm::state)
        .Field("girl", &GimmickFarmerArm::girl)
        .Method("OnEventTriggerEnter", &GimmickFarmerArm::OnEventTriggerEnter)
        .Method("OnGrab", &GimmickFarmerArm::OnGrab)
        .Method("OnHide", &GimmickFarmerArm::OnHide);
}
