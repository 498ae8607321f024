/*
 * Computes the scale factor that Canvas::FitScreen applies, from the chosen mode and the screen
 * size. It changes no state, so it can be called for any screen size.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Registry.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor;
        case ScaleMode::ConstantPhysicalSize:
            // A screen of 192 dots per inch against 96 gives 2.
            return defaultSpriteDPI > 0 ? fallbackScreenDPI / defaultSpriteDPI : 1.0f;
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    // Sizes of zero or less would divide by zero or have no logarithm below, so they fall back to
    // 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float wr = screen.x / referenceResolution.x;
    float hr = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        // A 1500 by 1334 screen against 750 by 1334 has ratios 2 and 1: Expand takes 1, so the
        // whole reference area fits, and Shrink takes 2.
        case ScreenMatchMode::Expand:
            return std::min(wr, hr);
        case ScreenMatchMode::Shrink:
            return std::max(wr, hr);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    float match = Mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms makes ratios of 4 and 1 at match 0.5 give 2, where a plain average would
    // give 2.5.
    return std::exp2(Mathf::LerpUnclamped(std::log2(wr), std::log2(hr), match));
}

}  // namespace engine

RADISH_ENUM(engine::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize");
RADISH_ENUM(engine::ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink");

namespace engine {
RADISH_COMPONENT(CanvasScaler, Component) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("fallbackScreenDPI", &CanvasScaler::fallbackScreenDPI)
        .Field("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI);
}
}  // namespace engine
