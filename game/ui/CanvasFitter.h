#pragma once
// Keeps the layout's full width on narrow screens (tall phones, ScreenExtensions::IsNarrowScreen):
// there the canvas scaler matches width, so nothing is cut off at the sides; other screens keep the scaler's
// own match. Decided once, when the component is created.
#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"

class CanvasFitter : public engine::Component {
public:
    engine::Ref<engine::CanvasScaler> canvasScaler;

    void Awake() override;
};
