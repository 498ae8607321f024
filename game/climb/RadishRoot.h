#pragma once
// A root on fixed times: out for enableTime, in for disableTime, first out after firstOffsetTime.
#include "game/climb/RadishRootParent.h"

class RadishRoot : public RadishRootParent {
public:
    float disableTime = 1.5f;
    float enableTime = 0;
    float firstOffsetTime = 0;

    float FirstOffsetTime() override { return firstOffsetTime; }
    float NextDisableTime() override { return disableTime; }
    float NextEnableTime() override { return enableTime; }
    float ShortestTimeIn(bool first) const override { return first ? firstOffsetTime : disableTime; }
};
