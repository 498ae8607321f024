#pragma once
// The lookup behind every SDK-layer manager: the kept instance, else an active T found in the
// loaded scenes (adopted as it is), else a new T on a new object named after T
// ("KelvixAdManager") that survives scene loads.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "util/TypeName.h"

namespace Kelvix::GameLogic {

template <class T>
class KelvixSingleton {
public:
    static T* GetInstance() {
        if (T* kept = _instance.get()) return kept;
        T* found = engine::FindObjectOfType<T>();
        if (!found) {
            // The engine lists every object; there is no hidden-object flag to set here.
            engine::GameObject* go = engine::GameObject::Create(TypeFullName<T>());
            found = go->AddComponent<T>();
            engine::DontDestroyOnLoad(go);
        }
        _instance = found;
        return found;
    }

private:
    // Weak, so that an instance destroyed with its world is replaced rather than returned.
    static inline engine::Ref<T> _instance;
};

}  // namespace Kelvix::GameLogic
