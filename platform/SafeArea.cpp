/*
 * Turns the safe rectangle into panel anchors by dividing its edges by the screen size, once at
 * Start.
 */
#include "platform/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"
#include "platform/ScreenExtensions.h"

void SafeArea::Start() {
    auto* panel = gameObject()->GetComponent<engine::RectTransform>();
    if (!panel) {
        engine::Log::Error("SafeArea on '" + gameObject()->Path() + "' has no RectTransform to fit");
        return;
    }
    engine::Rect safe = ScreenExtensions::GetSafeArea();
    auto w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // On a 1000 by 2000 screen, a safe area with y 100 and height 1800 gives vertical anchors 0.05
    // and 0.95.
    panel->SetAnchorMin({safe.x / w, safe.y / h});
    panel->SetAnchorMax({(safe.x + safe.width) / w, (safe.y + safe.height) / h});
}

RADISH_COMPONENT(SafeArea, engine::Component) {}
