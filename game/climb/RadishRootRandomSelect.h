#pragma once
// A root whose each time in and out is an element of its list, picked uniformly at random.
// An empty list is a content error, reported when its time is first needed.
#include <vector>

#include "game/climb/RadishRootParent.h"

class RadishRootRandomSelect : public RadishRootParent {
public:
    std::vector<float> disableTimeArray;
    std::vector<float> enableTimeArray;
    float firstOffsetTime = 0;

    float FirstOffsetTime() override { return firstOffsetTime; }
    float NextDisableTime() override;
    float NextEnableTime() override;
    float ShortestTimeIn(bool first) const override;

private:
    float Pick(const std::vector<float>& times, const char* field) const;
};
