#pragma once
// A gauge drawn as a filled image's fill amount.
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/ui/GaugeParent.h"

class GaugeImage : public GaugeParent {
public:
    engine::Ref<engine::Image> gauge;

    void UpdateGauge(float percentage) override;
};
