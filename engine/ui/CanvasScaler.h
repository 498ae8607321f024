#pragma once
// Sets its canvas's scale factor from the screen size. With ScaleWithScreenSize and
// MatchWidthOrHeight, the scale blends the width ratio (match 0) and the height ratio
// (match 1) geometrically, so a match of 0.5 on a screen twice as wide and equally tall
// scales by sqrt(2).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;  // ConstantPixelSize
    Vector2 referenceResolution{750, 1334};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    // ConstantPhysicalSize: the screen's dots per inch against the 96 the layout assumes.
    float fallbackScreenDPI = 96;
    float defaultSpriteDPI = 96;

    float ComputeScaleFactor(Vector2 screen) const;
};

}  // namespace engine
