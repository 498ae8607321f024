#pragma once
// A gauge drawn as a bar's height. Unlike GaugeX it is capped above only: a negative
// fraction gives a negative height.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GaugeParent.h"

class GaugeY : public GaugeParent {
public:
    engine::Ref<engine::RectTransform> gauge;
    float gaugeSize = -1;  // canvas units; negative until the first Initialize
    engine::Vector3 localPosition;

    float GaugeSize() const { return gaugeSize; }

    void Initialize(float percentage) override;
    void UpdateGauge(float percentage) override;
};
