/*
 * Sends the bird across the screen on the first valid contact, whatever made it. The bird is
 * detached and its own collider-bearing gimmick disarmed before a timed interpolation moves it in
 * world space.
 */
#include "game/climb/GimmickBirdSpeed.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/audio/SoundManager.h"
#include "game/climb/GimmickBirdCollider.h"
#include "util/TimedCalls.h"

void GimmickBirdSpeed::OnTriggerEnter2D(engine::Collider2D*) {
    // Written as !(speed > 0) so that NaN is refused along with zero and negatives, as speed
    // divides below. The collider stays in place on this path.
    if (!bird || !(speed > 0)) {
        engine::Log::Error("GimmickBirdSpeed on '" + gameObject()->Path() +
                           "' needs a bird and a speed above 0");
        return;
    }
    bird->SetParent(nullptr);
    SoundManager::PlayEffect("Sounds/SE/se_bird");
    RemoveOwnCollider(*this);
    // Read once so both ends of the path stay fixed: from x = -4 at speed 2 the crossing takes 4 *
    // 2 / 2 = 4 seconds and ends at x = 4.
    float fromX = bird->position().x;
    // The whole crossing is twice the distance to x = 0, whichever side the bird starts on.
    float seconds = std::abs(fromX) * 2 / speed;
    engine::Ref<engine::Transform> flying = bird;
    TimedCalls::CallLerp(this, seconds, [flying, fromX](float t) {
        // The bird may be gone before the crossing ends, so the reference is tested at every step.
        if (!flying) return;
        engine::Vector3 p = flying->position();
        p.x = engine::Mathf::Lerp(fromX, -fromX, t);
        flying->SetPosition(p);
    });
}

RADISH_COMPONENT(GimmickBirdSpeed, engine::Component) {
    t.Field("speed", &GimmickBirdSpeed::speed).Field("bird", &GimmickBirdSpeed::bird);
}
