#pragma once
// The lookup behind every SDK-layer manager: the instance kept in the current world, else an
// active T found in the loaded scenes (adopted as it is), else a new T on a new object named
// after T ("KelvixAdManager") that survives scene loads.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "util/KeptInstance.h"
#include "util/TypeName.h"

namespace Kelvix::GameLogic {

template <class T>
class KelvixSingleton {
public:
    static T* GetInstance() {
        engine::Ref<T>& kept = KeptInstance<T>::Current();
        if (kept) return kept.get();
        T* found = engine::FindObjectOfType<T>();
        if (!found) {
            // The engine lists every object; there is no hidden-object flag to set here.
            engine::GameObject* go = engine::GameObject::Create(TypeFullName<T>());
            found = go->AddComponent<T>();
            engine::DontDestroyOnLoad(go);
        }
        kept = found;
        return found;
    }
};

}  // namespace Kelvix::GameLogic
