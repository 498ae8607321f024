/*
 * Keeps the bar's full width and place from the first Initialize and draws each fraction as a
 * share of that width, so Initialize has to come before UpdateGauge.
 */
#include "game/ui/GaugeX.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

using engine::RectTransform;

void GaugeX::Initialize(float value) {
    // Measured once only: after drawing 0.5 of a 200 wide bar the rect is 100 wide, and measuring
    // again would make that the full width.
    if (gaugeSize < 0 && gauge) {
        gaugeSize = gauge->rect().width;
        localPosition = gauge->localPosition();
    }
    GaugeParent::Initialize(value);
}

void GaugeX::UpdateGauge(float value) {
    percentage = value;
    if (!gauge) {
        engine::Log::Error("GaugeX on '" + gameObject()->Path() + "' has no gauge to draw");
        return;
    }
    gauge->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                     gaugeSize * std::clamp(value, 0.0f, 1.0f));
    // A bar whose pivot is not on its left edge would drift as its width changes.
    gauge->SetLocalPosition(localPosition);
}

RADISH_COMPONENT(GaugeX, GaugeParent) {
    t.Field("gauge", &GaugeX::gauge)
        .Field("gaugeSize", &GaugeX::gaugeSize)
        .Field("localPosition", &GaugeX::localPosition);
}
