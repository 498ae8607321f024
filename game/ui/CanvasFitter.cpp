#include "game/ui/CanvasFitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/Screen.h"

bool CanvasFitter::IsNarrowScreen(int width, int height) {
    auto longer = static_cast<float>(std::max(width, height));
    auto shorter = static_cast<float>(std::min(width, height));
    return shorter > 0 && longer / shorter > 1.7888889f;
}

void CanvasFitter::Awake() {
    if (!IsNarrowScreen(engine::Screen::width(), engine::Screen::height())) return;
    if (!canvasScaler) {
        engine::Log::Error("CanvasFitter on '" + gameObject()->Path() + "' has no canvasScaler to fit");
        return;
    }
    canvasScaler->matchWidthOrHeight = 0;
}

RADISH_COMPONENT(CanvasFitter, engine::Component) { t.Field("canvasScaler", &CanvasFitter::canvasScaler); }
