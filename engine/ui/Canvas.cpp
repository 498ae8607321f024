/*
 * Keeps enabled canvases registered with the UI system and fits a root canvas to the screen. Root
 * status is worked out from the parents on each call, so moving a canvas or disabling the one
 * above it takes effect without any stored state to update.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
    return true;
}

// Keeps overwriting the result on the way up, so the outermost enabled canvas wins; with none
// above, the canvas itself is returned.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
    return root;
}

void Canvas::FitScreen(Vector2 screen) {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    // Without an enabled scaler, the scaleFactor already set on the canvas stays in use.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
        scaleFactor = scaler->ComputeScaleFactor(screen);
    RectTransform* rt = rectTransform();
    // A zero or negative factor cannot divide the screen size, so the rectangle keeps its previous
    // placement.
    if (!rt || scaleFactor <= 0) return;
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    // A 1500 by 2668 screen at factor 2 becomes 750 by 1334 canvas units, and the local scale of 2
    // below brings it back to pixels.
    rt->SetSizeDelta(screen / scaleFactor);
    rt->SetLocalRotation(Quaternion::Identity());
    rt->SetLocalScale({scaleFactor, scaleFactor, scaleFactor});
    rt->SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
}

void Canvas::OnEnable() {
    if (!rectTransform())
        Log::Warning("Canvas on " + gameObject()->Path() + " has no RectTransform; it is ignored");
    World::Current().System<UISystem>().AddCanvas(this);
}

void Canvas::OnDisable() { World::Current().System<UISystem>().RemoveCanvas(this); }

}  // namespace engine

RADISH_ENUM(engine::RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace");

namespace engine {
RADISH_COMPONENT(Canvas, Component) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
}
}  // namespace engine
