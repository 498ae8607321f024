#pragma once
// Base of the gauges: a fraction shown by a bar's width, height or an image's fill, set at
// once or animated between two values. Subclasses draw a fraction in UpdateGauge and record
// it in `percentage`.
#include "engine/core/Component.h"
#include "util/RoutineHandle.h"

class GaugeParent : public engine::Component {
public:
    float percentage = 0;

    float Percentage() const { return percentage; }

    // Stops a running animation and draws `percentage` at once.
    virtual void Initialize(float percentage);
    virtual void UpdateGauge(float percentage) = 0;

    // From the fraction shown now.
    void GaugeAnimation(float toParcentage, float duration);
    // Runs on the smoothed frame time and ends on `toParcentage` exactly. An inactive gauge
    // jumps there at once, since a routine could not run on it.
    void GaugeAnimation(float fromPercentage, float toParcentage, float duration);

protected:
    RoutineHandle animation;
};
