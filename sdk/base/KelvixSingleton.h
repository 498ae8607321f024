#pragma once
// The lookup behind every SDK-layer manager: the instance kept in the current world, else an
// active T found in the loaded scenes (adopted as it is), else a new T on a new object named
// after T ("KelvixAdManager") that survives scene loads.
#include "util/KeptInstance.h"

namespace Kelvix::GameLogic {

template <class T>
class KelvixSingleton {
public:
    static T* GetInstance() { return KeptInstance<T>::FindOrMake(""); }
};

}  // namespace Kelvix::GameLogic
