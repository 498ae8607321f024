#pragma once
// The instance a singleton keeps, one slot per type in each world: a new world (a new game)
// finds or makes its own, and a world never hands out another world's object.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "util/TypeName.h"

template <class T>
struct KeptInstance : engine::WorldSystem {
    // A weak handle: reads null once the instance is destroyed.
    engine::Ref<T> instance;

    // The current world's slot for T.
    static engine::Ref<T>& Current() { return engine::World::Current().System<KeptInstance>().instance; }

    // The lookup of the component singletons: the kept instance, else an active T found in the
    // loaded scenes (adopted as it is), else a new T on a new object named `namePrefix` + T's
    // name that survives scene loads; kept from then on.
    static T* FindOrMake(const std::string& namePrefix) {
        engine::Ref<T>& kept = Current();
        if (kept) return kept.get();
        T* found = engine::FindObjectOfType<T>();
        if (!found) {
            // The engine lists every object; there is no hidden-object flag to set here.
            engine::GameObject* go = engine::GameObject::Create(namePrefix + TypeFullName<T>());
            found = go->AddComponent<T>();
            engine::DontDestroyOnLoad(go);
        }
        kept = found;
        return found;
    }
};
