#pragma once
// Decides whether an interstitial opportunity may show one: never during the first N
// opportunities ever, then only on every M-th opportunity, and only when more than L seconds
// of game time have passed since the last advertisement closed (N, M, L: online parameters of
// the pacing type). Reach counts and first-show flags are stored; the interval counts and the
// start time begin at 0 with every launch.
#include "sdk/base/KelvixSingletonComponent.h"

enum class IVType : int32_t;

class KelvixInterstitialTimer : public Kelvix::GameLogic::KelvixSingletonComponent<KelvixInterstitialTimer> {
public:
    int IV1Times = 0;
    int IV2Times = 0;
    float startedTime = 0;

    bool CanShow(IVType ivType);
    bool CheckIfReachFirstNTimes(IVType ivType);
    // An advertisement just closed: the minimum time counts from now.
    void StartTimer();
};
