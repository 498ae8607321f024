#pragma once
// The SDK layer's logic manager: made at analytics start-up; it has nothing of its own to do.
#include "sdk/base/KelvixSingletonComponent.h"

class KelvixLogicManager : public Kelvix::GameLogic::KelvixSingletonComponent<KelvixLogicManager> {
public:
    void Init() {}
};
