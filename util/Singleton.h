#pragma once
// Base of a component service created on first access: T::Instance() returns the instance
// kept in the current world, else an active T found in the loaded scenes, else a new T on a
// new object named "__<type>" that survives scene loads.
#include "engine/core/Component.h"
#include "util/KeptInstance.h"

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() { return KeptInstance<T>::FindOrMake("__"); }
};
