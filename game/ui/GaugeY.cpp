/*
 * Draws a fraction as a share of the bar's full height, which the first Initialize measures before
 * the base class draws anything.
 */
#include "game/ui/GaugeY.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

using engine::RectTransform;

void GaugeY::Initialize(float value) {
    if (gaugeSize < 0 && gauge) {
        gaugeSize = gauge->rect().height;
        localPosition = gauge->localPosition();
    }
    // Comes after the measuring, because it calls UpdateGauge, which needs gaugeSize and
    // localPosition.
    GaugeParent::Initialize(value);
}

void GaugeY::UpdateGauge(float value) {
    percentage = value;
    if (!gauge) {
        engine::Log::Error("GaugeY on '" + gameObject()->Path() + "' has no gauge to draw");
        return;
    }
    // With a full height of 200, 1.5 draws 200 and -0.25 draws -50.
    gauge->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, gaugeSize * std::min(1.0f, value));
    gauge->SetLocalPosition(localPosition);
}

RADISH_COMPONENT(GaugeY, GaugeParent) {
    t.Field("gauge", &GaugeY::gauge)
        .Field("gaugeSize", &GaugeY::gaugeSize)
        .Field("localPosition", &GaugeY::localPosition);
}
