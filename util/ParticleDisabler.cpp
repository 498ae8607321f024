/*
 * Switches its object off after a wait measured once in Awake and started anew by each OnEnable.
 * The measure is EmissionLifeTime, so sub-emitters count only as systems found among the children.
 */
#include "util/ParticleDisabler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "util/ParticleDestroyer.h"
#include "util/TimedCalls.h"

void ParticleDisabler::Awake() {
    interval = 0;
    for (engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        interval = std::max(interval, ParticleDestroyer::EmissionLifeTime(*system));
}

void ParticleDisabler::OnEnable() {
    routine_ = TimedCalls::CallWaitForSeconds(this, interval, [this] { gameObject()->SetActive(false); });
}

// Without this stop, a wait from an earlier activation could end during the next one and cut it
// short.
void ParticleDisabler::OnDisable() { TimedCalls::SafeStopRoutine(this, routine_); }

RADISH_COMPONENT(ParticleDisabler, engine::Component) {}
