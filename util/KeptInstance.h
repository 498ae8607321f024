#pragma once
// The instance a singleton keeps, one slot per type in each world: a new world (a new game)
// finds or makes its own, and a world never hands out another world's object.
#include "engine/core/Object.h"
#include "engine/core/World.h"

template <class T>
struct KeptInstance : engine::WorldSystem {
    // A weak handle: reads null once the instance is destroyed.
    engine::Ref<T> instance;

    // The current world's slot for T.
    static engine::Ref<T>& Current() { return engine::World::Current().System<KeptInstance>().instance; }
};
