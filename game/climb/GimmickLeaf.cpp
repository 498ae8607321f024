/*
 * Toggles a particle effect on contact and keeps a pivot at the climber's height while the
 * effect's object is active. OnEventTriggerEnter sets the active flag and the climber that
 * LateUpdate then reads each frame.
 */
#include "game/climb/GimmickLeaf.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/audio/SoundManager.h"
#include "game/climb/GimmickGirlContact.h"

void GimmickLeaf::Start() {
    if (!girlFollowPivot || !particle) {
        engine::Log::Error("GimmickLeaf on '" + gameObject()->Path() +
                           "' needs girlFollowPivot and particle");
        return;
    }
    // Under the leaf, the pivot moves along with it between the height corrections.
    girlFollowPivot->SetParent(transform());
}

void GimmickLeaf::OnEventTriggerEnter(engine::Collider2D* other) {
    if (!particle) return;
    engine::GameObject* effect = particle->gameObject();
    // Decided by the object's own active flag, not by whether particles are being emitted. A
    // contact while it is active leaves girl unchanged.
    if (effect->activeSelf()) {
        particle->Stop();
        return;
    }
    effect->SetActive(true);
    SoundManager::PlayEffect("Sounds/SE/se_leaf");
    // Anything but the climber stores null, and the pivot then stays where the leaf carries it.
    girl = GirlOf(other);
}

void GimmickLeaf::LateUpdate() {
    if (!particle || !particle->gameObject()->activeSelf() || !girl || !girlFollowPivot) return;
    engine::Vector3 p = girlFollowPivot->position();
    // Only the height is taken from her; x and z remain the pivot's own.
    p.y = girl->PositionY();
    girlFollowPivot->SetPosition(p);
}

RADISH_COMPONENT(GimmickLeaf, GimmickParent) {
    t.Field("girlFollowPivot", &GimmickLeaf::girlFollowPivot)
        .Field("particle", &GimmickLeaf::particle)
        .Field("girl", &GimmickLeaf::girl)
        .Method("OnEventTriggerEnter", &GimmickLeaf::OnEventTriggerEnter);
}
