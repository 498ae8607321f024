/*
 * Times the particles of an effect and raises an event when the wait is over. Awake fixes the
 * interval, OnEnable starts the wait and keeps its handle, and OnDisable uses that handle to
 * cancel it.
 */
#include "util/ParticleEventReceiver.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "util/ParticleDestroyer.h"
#include "util/TimedCalls.h"

void ParticleEventReceiver::Awake() {
    interval = 0;
    for (engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        interval = std::max(interval, ParticleDestroyer::MaxStartLifetime(*system));
}

void ParticleEventReceiver::OnEnable() {
    routine = TimedCalls::CallWaitForSeconds(this, interval, [this] { onEnd.Invoke(); });
}

// An effect switched off early therefore does not raise `onEnd` for that activation.
void ParticleEventReceiver::OnDisable() { TimedCalls::SafeStopRoutine(this, routine); }

RADISH_COMPONENT(ParticleEventReceiver, engine::Component) {
    t.Field("onEnd", &ParticleEventReceiver::onEnd);
}
