#pragma once
// A root on random times (uniform, both bounds included): the first show within
// [0, disableTimeMin], then in for [disableTimeMin, disableTimeMax] and out for
// [enableTimeMin, enableTimeMax].
#include "game/climb/RadishRootParent.h"

class RadishRootRandom : public RadishRootParent {
public:
    float disableTimeMin = 1.5f;
    float disableTimeMax = 2.5f;
    float enableTimeMin = 0;
    float enableTimeMax = 0;

    float FirstOffsetTime() override;
    float NextDisableTime() override;
    float NextEnableTime() override;
    float ShortestTimeIn(bool first) const override { return first ? 0 : disableTimeMin; }
};
