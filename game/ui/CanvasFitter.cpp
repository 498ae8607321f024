/*
 * Switches the canvas scaler to width matching on narrow screens, once at Awake.
 */
#include "game/ui/CanvasFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "platform/ScreenExtensions.h"

void CanvasFitter::Awake() {
    // Comes before the scaler check, so a missing scaler is only reported on narrow screens.
    if (!ScreenExtensions::IsNarrowScreen()) return;
    if (!canvasScaler) {
        engine::Log::Error("CanvasFitter on '" + gameObject()->Path() + "' has no canvasScaler to fit");
        return;
    }
    canvasScaler->matchWidthOrHeight = 0;
}

RADISH_COMPONENT(CanvasFitter, engine::Component) { t.Field("canvasScaler", &CanvasFitter::canvasScaler); }
