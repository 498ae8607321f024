/*
 * Writes the fraction straight to the image's fill amount, without clamping it here.
 */
#include "game/ui/GaugeImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

void GaugeImage::UpdateGauge(float value) {
    // Recorded before the check, so Percentage() follows even without an image.
    percentage = value;
    if (!gauge) {
        engine::Log::Error("GaugeImage on '" + gameObject()->Path() + "' has no image to fill");
        return;
    }
    gauge->fillAmount = value;
}

RADISH_COMPONENT(GaugeImage, GaugeParent) { t.Field("gauge", &GaugeImage::gauge); }
