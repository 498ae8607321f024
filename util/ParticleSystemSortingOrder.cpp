/*
 * Copies its order to the particle system once, in Awake, so later changes to the field do
 * nothing; without a system it does nothing.
 */
#include "util/ParticleSystemSortingOrder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/ParticleSystem.h"

void ParticleSystemSortingOrder::Awake() {
    if (auto* system = GetComponent<engine::ParticleSystem>()) system->sortingOrder = sortingOrder;
}

RADISH_COMPONENT(ParticleSystemSortingOrder, engine::Component) {
    t.Field("sortingOrder", &ParticleSystemSortingOrder::sortingOrder);
}
