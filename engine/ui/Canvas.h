#pragma once
// The root of a tree of UI elements. A root canvas in screen space fills the screen: its
// rectangle is the screen size divided by scaleFactor (which a CanvasScaler sets), so the
// tree below is laid out in canvas units and drawn in pixels. Canvases are drawn in the UI
// pass and hit by the event system in sortingOrder (higher on top); a nested canvas belongs
// to its parent's order unless it overrides sorting.
//
// Camera mode is drawn and hit like an overlay in the UI pass (no perspective, no depth
// against world sprites); world-space canvases are laid out but neither drawn nor hit.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    float scaleFactor = 1;
    float referencePixelsPerUnit = 100;

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // A root canvas, or a nested one that overrides sorting: each is drawn and hit as a unit.
    bool SortsOnItsOwn() const { return isRootCanvas() || overrideSorting; }
    // Sets the scale from the scaler and places a root screen-space canvas over the screen.
    void FitScreen(Vector2 screen);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
