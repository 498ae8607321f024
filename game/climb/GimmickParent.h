#pragma once
// Base of the gimmicks that follow the radish's outline: the block placement hands each one the
// radish edge query, and a continue asks each one whether it must go.
#include "engine/core/Component.h"
#include "game/climb/StageTypes.h"

class GimmickParent : public engine::Component {
public:
    FindAdsorptionPositionAndAngleFunc findAdsorptionPositionAndAngleFunc;

    void Initialize(FindAdsorptionPositionAndAngleFunc func) {
        findAdsorptionPositionAndAngleFunc = std::move(func);
    }

    // Whether a continue at `girlPositionY` clearing `destroyRange` either side removes this gimmick.
    virtual bool CheckContinueDestroyable(float girlPositionY, float destroyRange) {
        (void)girlPositionY;
        (void)destroyRange;
        return false;
    }
};
