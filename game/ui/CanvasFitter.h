#pragma once
// Keeps the layout's full width on screens narrower than 16:9 (tall phones): there the canvas
// scaler matches width, so nothing is cut off at the sides; other screens keep the scaler's
// own match. Decided once, when the component is created.
#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"

class CanvasFitter : public engine::Component {
public:
    engine::Ref<engine::CanvasScaler> canvasScaler;

    void Awake() override;

    // Longer side over shorter side beyond 1.7888889, in either orientation; the ratio is
    // taken in single precision, so a screen exactly at the limit is not narrow.
    static bool IsNarrowScreen(int width, int height);
};
