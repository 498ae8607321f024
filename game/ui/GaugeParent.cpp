/*
 * Draws a fraction through the subclass's UpdateGauge, either at once or step by step from the
 * single routine held in `animation`.
 */
#include "game/ui/GaugeParent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "util/TimedCalls.h"

void GaugeParent::Initialize(float value) {
    TimedCalls::SafeStopRoutine(animation);
    UpdateGauge(value);
}

void GaugeParent::GaugeAnimation(float toParcentage, float duration) {
    // Starts from `percentage`, so it depends on UpdateGauge having recorded the last value drawn.
    GaugeAnimation(percentage, toParcentage, duration);
}

void GaugeParent::GaugeAnimation(float fromPercentage, float toParcentage, float duration) {
    if (!gameObject()->activeInHierarchy()) {
        UpdateGauge(toParcentage);
        return;
    }
    // Without this the old routine would go on drawing its own values between the new one's.
    TimedCalls::SafeStopRoutine(animation);
    animation = TimedCalls::CallLerpSmooth(
        this, duration,
        [this, fromPercentage, toParcentage](float t) {
            // From 0.2 to 0.8, t = 0.5 draws 0.5.
            UpdateGauge(engine::Mathf::LerpUnclamped(fromPercentage, toParcentage, t));
        },
        // The interpolation's last value can miss the target by a rounding step.
        [this, toParcentage] { UpdateGauge(toParcentage); });
}

RADISH_COMPONENT(GaugeParent, engine::Component) {
    t.Field("percentage", &GaugeParent::percentage)
        .Method("Initialize", &GaugeParent::Initialize)
        .Method("UpdateGauge", &GaugeParent::UpdateGauge);
}
