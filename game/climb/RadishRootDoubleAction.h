#pragma once
// A root that pokes twice per period: out for enableTime, in for 0, out for 0, in for
// disableTime, and again. doubleFlag is true between the two pokes.
#include "game/climb/RadishRootParent.h"

class RadishRootDoubleAction : public RadishRootParent {
public:
    float disableTime = 1.5f;
    float enableTime = 0;
    float firstOffsetTime = 0;
    bool doubleFlag = false;

    float FirstOffsetTime() override { return firstOffsetTime; }
    float NextDisableTime() override;
    float NextEnableTime() override { return doubleFlag ? 0 : enableTime; }
    // Its second poke of a pair follows at once; the flag says which one is next.
    float ShortestTimeIn(bool first) const override {
        return first ? firstOffsetTime : (doubleFlag ? 0 : disableTime);
    }
};
