#pragma once
// Raises `onEnd` when a particle effect's particles are surely gone, each time it is activated:
// `interval` is the longest start lifetime over the particle system on its object and those on
// its descendants, taken when the object is created (no duration, trails or sub-emitters).
// Deactivation stops the wait.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "util/RoutineHandle.h"

class ParticleEventReceiver : public engine::Component {
public:
    engine::Event onEnd;
    float interval = 0;
    RoutineHandle routine;

    engine::Event& OnEnd() { return onEnd; }
    float Interval() const { return interval; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
