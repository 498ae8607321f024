/*
 * Wakes the bird's animator on contact and, separately, hides the bird after a delay. The two
 * halves share only the animator: OnBeginTimer does not check that the trigger has fired.
 */
#include "game/climb/GimmickBirdWait.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/audio/SoundManager.h"
#include "game/climb/GimmickBirdCollider.h"
#include "util/TimedCalls.h"

void GimmickBirdWait::OnTriggerEnter2D(engine::Collider2D*) {
    if (!animator) {
        engine::Log::Error("GimmickBirdWait on '" + gameObject()->Path() + "' has no animator");
        // Leaving before the collider is removed means a later contact tries again.
        return;
    }
    animator->SetEnabled(true);
    SoundManager::PlayEffect("Sounds/SE/se_bird");
    animator->transform()->SetParent(nullptr);
    RemoveOwnCollider(*this);
}

void GimmickBirdWait::OnBeginTimer() {
    TimedCalls::CallWaitForSeconds(this, waitTime, [this] {
        // Tested again after the wait, since the bird can be destroyed in the meantime.
        if (animator) animator->SetTrigger("Hide");
    });
}

RADISH_COMPONENT(GimmickBirdWait, engine::Component) {
    t.Field("waitTime", &GimmickBirdWait::waitTime)
        .Field("animator", &GimmickBirdWait::animator)
        .Method("OnBeginTimer", &GimmickBirdWait::OnBeginTimer);
}
