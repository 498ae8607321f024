#pragma once
// A gauge drawn as a bar's width: the full width is the bar's width when first initialised,
// and the bar never grows past it or shrinks below nothing.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GaugeParent.h"

class GaugeX : public GaugeParent {
public:
    engine::Ref<engine::RectTransform> gauge;
    float gaugeSize = -1;  // canvas units; negative until the first Initialize
    engine::Vector3 localPosition;

    float GaugeSize() const { return gaugeSize; }

    void Initialize(float percentage) override;
    void UpdateGauge(float percentage) override;
};
