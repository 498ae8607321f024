#pragma once
// Base of a component service created on first access: T::Instance() returns the instance
// kept in the current world, else an active T found in the loaded scenes, else a new T on a
// new object named "__<type>" that survives scene loads.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "util/KeptInstance.h"
#include "util/TypeName.h"

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        engine::Ref<T>& kept = KeptInstance<T>::Current();
        if (kept) return kept.get();
        T* found = engine::FindObjectOfType<T>();
        if (!found) {
            engine::GameObject* go = engine::GameObject::Create("__" + TypeFullName<T>());
            found = go->AddComponent<T>();
            engine::DontDestroyOnLoad(go);
        }
        kept = found;
        return found;
    }
};
