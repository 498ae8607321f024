#pragma once
// Base of the SDK layer's managers (KelvixAdManager, KelvixSDKManager, KelvixInterstitialTimer,
// ...): a component reached through T::Instance(), made by KelvixSingleton<T> on first access.
#include "engine/core/Component.h"
#include "sdk/base/KelvixSingleton.h"

namespace Kelvix::GameLogic {

template <class T>
class KelvixSingletonComponent : public engine::Component {
public:
    static T* Instance() { return KelvixSingleton<T>::GetInstance(); }
    static T* GetInstance() { return KelvixSingleton<T>::GetInstance(); }
    virtual void Dispose() {}
};

}  // namespace Kelvix::GameLogic
