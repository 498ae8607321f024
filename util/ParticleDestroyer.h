#pragma once
// Destroys a particle effect once its longest emission has surely ended: when the scene
// starts, it takes the longest lifetime over the particle system on its object and those on
// its descendants, waits that long (scaled time), calls its callback and destroys the object.
#include "engine/core/Component.h"
#include "util/ActionExtensions.h"

namespace engine {
class ParticleSystem;
}

class ParticleDestroyer : public engine::Component {
public:
    Action callback = ActionExtensions::EmptyAction();

    void SetCallback(Action value) { callback = ActionExtensions::OrEmpty(std::move(value)); }

    // Seconds from the start of `particleSystem` until its last particle (and the last
    // particle of its sub-emitters) is gone: the largest start lifetime, plus the trail
    // lifetime when trails are on, plus the duration; a death sub-emitter adds its own
    // lifetime (it starts when a particle dies), a birth sub-emitter raises the result to its
    // own. A sub-emitter that leads back to a system already being measured is a content error.
    static float GetLifeTime(const engine::ParticleSystem& particleSystem);
    // The largest start lifetime a particle can take (a curve counts from 0).
    static float MaxStartLifetime(const engine::ParticleSystem& particleSystem);
    // GetLifeTime without the sub-emitters: the largest start lifetime, plus the trail lifetime
    // when trails are on, plus the duration.
    static float EmissionLifeTime(const engine::ParticleSystem& particleSystem);

    void Start() override;
};
