#pragma once
// A root whose times in and out follow two lists in turn, each starting over at its end.
// An empty list is a content error, reported when its time is first needed.
#include <vector>

#include "game/climb/RadishRootParent.h"

class RadishRootOrder : public RadishRootParent {
public:
    std::vector<float> disableTimeArray{2.0f};
    std::vector<float> enableTimeArray{2.0f};
    float firstOffsetTime = 0;
    int disableIndex = 0;
    int enableIndex = 0;

    float FirstOffsetTime() override { return firstOffsetTime; }
    float NextDisableTime() override;
    float NextEnableTime() override;
    // The time in use was taken when the root went in, which moved the index on.
    float ShortestTimeIn(bool first) const override;

private:
    float Next(const std::vector<float>& times, int& index, const char* field) const;
};
