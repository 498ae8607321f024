#pragma once
// Deactivates a particle effect once its emission has surely ended, each time it is activated:
// `interval` is taken when the object is created, the longest over the particle system on its
// object and those on its descendants of start lifetime + trail lifetime (trails on) + duration.
#include "engine/core/Component.h"
#include "util/RoutineHandle.h"

class ParticleDisabler : public engine::Component {
public:
    float interval = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RoutineHandle routine_;
};
