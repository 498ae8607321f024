#pragma once
// Sets the drawing order (order in layer) of the particle system on its object when the object
// is created.
#include "engine/core/Component.h"

class ParticleSystemSortingOrder : public engine::Component {
public:
    int sortingOrder = 0;

    void Awake() override;
};
