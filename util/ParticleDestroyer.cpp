/*
 * Works out how long a particle effect can stay visible and removes its object after that time.
 * Start takes the longest GetLifeTime over the systems it finds and hands it to one timed call.
 * GetLifeTime walks the sub-emitters recursively through LifeTime, which builds each step on
 * EmissionLifeTime and the curve maximum from MaxValue.
 */
#include "util/ParticleDestroyer.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "util/TimedCalls.h"

namespace {

// The largest key of a curve, counted from 0: a curve with only negative keys gives 0.
float CurveMax(const engine::ParticleCurve& curve) {
    float max = 0;
    for (const engine::Vector2& key : curve.keys) max = std::max(max, key.y);
    return max;
}

float MaxValue(const engine::MinMaxCurve& value) {
    using Mode = engine::MinMaxCurve::Mode;
    switch (value.mode) {
        case Mode::Constant:
            return value.constant;
        case Mode::Curve:
            return CurveMax(value.curve);
        case Mode::TwoConstants:
            return std::max(value.constantMin, value.constantMax);
        case Mode::TwoCurves:
            return std::max(CurveMax(value.curveMin), CurveMax(value.curveMax));
    }
    return value.constant;
}

float LifeTime(const engine::ParticleSystem& system, std::vector<const engine::ParticleSystem*>& measuring) {
    // `measuring` holds the chain from the first system down to this one, so finding the system in
    // it means a loop that would otherwise recurse without end.
    if (std::find(measuring.begin(), measuring.end(), &system) != measuring.end())
        throw std::invalid_argument("particle system " + system.gameObject()->Path() +
                                    " is its own sub-emitter, directly or through others");
    measuring.push_back(&system);
    float lifeTime = ParticleDestroyer::EmissionLifeTime(system);
    // With 3 seconds of its own, a death sub-emitter of 1.5 makes 4.5; a birth sub-emitter of 4
    // after it leaves 4.5, since 4 is smaller.
    for (const auto& [sub, type] : system.subEmitters()) {
        if (!sub) continue;
        float subLifeTime = LifeTime(*sub, measuring);
        if (type == engine::ParticleSubEmitterType::Death)
            lifeTime += subLifeTime;
        else
            lifeTime = std::max(lifeTime, subLifeTime);
    }
    // Leaving the chain here lets two branches share one sub-emitter without it counting as a
    // loop.
    measuring.pop_back();
    return lifeTime;
}

}  // namespace

float ParticleDestroyer::MaxStartLifetime(const engine::ParticleSystem& particleSystem) {
    return MaxValue(particleSystem.startLifetime);
}

float ParticleDestroyer::EmissionLifeTime(const engine::ParticleSystem& particleSystem) {
    float lifeTime = MaxStartLifetime(particleSystem);
    if (particleSystem.trailsEnabled) lifeTime += particleSystem.trailLifetime;
    return lifeTime + particleSystem.duration;
}

float ParticleDestroyer::GetLifeTime(const engine::ParticleSystem& particleSystem) {
    std::vector<const engine::ParticleSystem*> measuring;
    return LifeTime(particleSystem, measuring);
}

void ParticleDestroyer::Start() {
    float lifeTime = 0;
    for (engine::ParticleSystem* system : gameObject()->GetComponentsInChildren<engine::ParticleSystem>())
        lifeTime = std::max(lifeTime, GetLifeTime(*system));
    // The callback runs before Destroy, so it can still use the object. With no particle system
    // the wait is 0 seconds.
    TimedCalls::CallWaitForSeconds(this, lifeTime, [this] {
        callback();
        engine::Destroy(gameObject());
    });
}

RADISH_COMPONENT(ParticleDestroyer, engine::Component) {}
