#pragma once
// Base of the scene-wide managers: a component placed in a scene (or a template) that any
// code reaches through T::Instance(). It is found in the loaded scenes, never created; the
// found instance is kept (by its world) until it is destroyed. Nothing here survives a scene
// change: managers that must, sit on the persistent object start-up creates.
//
//   class CoinManager : public SceneSingleton<CoinManager> {
//       void Awake() override { if (CheckInstance()) return; ... }
//   };
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "util/KeptInstance.h"
#include "util/TypeName.h"

template <class T>
class SceneSingleton : public engine::Component {
public:
    // The instance, searched for among the active components of the loaded scenes when none is
    // kept. When none exists, logs "<type> is nothing." and returns null.
    static T* Instance() {
        if (T* found = Find()) return found;
        engine::Log::Error(TypeFullName<T>() + " is nothing.");
        return nullptr;
    }

    // The same search, without the error line.
    static bool ExistsInstance() { return Find() != nullptr; }

protected:
    // For the subclass's set-up: when another component is the instance, destroys this
    // component (not its object) at the end of the frame and returns true.
    bool CheckInstance() {
        if (static_cast<engine::Component*>(Instance()) == this) return false;
        engine::Destroy(this);
        return true;
    }

    // A subclass that overrides this calls it, so that the next access searches again.
    void OnDestroy() override {
        engine::Ref<T>& kept = KeptInstance<T>::Current();
        if (static_cast<engine::Component*>(kept.get()) == this) kept.reset();
    }

private:
    static T* Find() {
        if (!engine::World::HasCurrent()) return nullptr;
        engine::Ref<T>& kept = KeptInstance<T>::Current();
        if (!kept) kept = engine::FindObjectOfType<T>();
        return kept.get();
    }
};
