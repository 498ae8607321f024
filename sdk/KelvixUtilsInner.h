#pragma once
// Launch-day bookkeeping: whether this launch counts as a first-day launch, and the
// attribution event for a second launch day that directly follows the first.
#include "sdk/base/KelvixSingletonComponent.h"

class KelvixUtilsInner : public Kelvix::GameLogic::KelvixSingletonComponent<KelvixUtilsInner> {
public:
    bool isFirstDayLogin = false;

    // Both run at analytics start-up, in this order.
    void Check2DaysLogin();
    void SaveFirstLoginTime();
};
