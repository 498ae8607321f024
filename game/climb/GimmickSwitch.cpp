/*
 * Fires a switch once from the trigger's stay callback, not its enter callback, so a climber who
 * arrives still climbing can push it as soon as she stops inside.
 */
#include "game/climb/GimmickSwitch.h"

#include "engine/core/Registry.h"
#include "game/audio/SoundManager.h"
#include "game/climb/GimmickGirlContact.h"

void GimmickSwitch::OnTriggerStay2D(engine::Collider2D* other) {
    if (isPushed) return;
    Girl* girl = GirlOf(other);
    if (!girl || girl->IsClimbing() || girl->IsFailed()) return;
    // Set before the event is raised, so a listener already sees the switch as pushed.
    isPushed = true;
    SoundManager::PlayEffect("Sounds/SE/se_switch");
    onSwitchPushed.Invoke();
    if (switchAnimator) switchAnimator->SetTrigger("Push");
}

RADISH_COMPONENT(GimmickSwitch, GimmickParent) {
    t.Field("switchAnimator", &GimmickSwitch::switchAnimator)
        .Field("onSwitchPushed", &GimmickSwitch::onSwitchPushed)
        .Field("isPushed", &GimmickSwitch::isPushed);
}
