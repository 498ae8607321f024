#pragma once
// The state of the tracked touch as the event system sends it to handlers, and one hit of
// the UI ray.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Canvas;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Canvas> canvas;  // the canvas batch the hit graphic is drawn in
    int sortingOrder = 0;
    int depth = 0;  // drawing order inside the canvas
    Vector2 screenPosition;
    Vector3 worldPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

struct PointerEventData {
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // since the last frame
    Vector2 pressPosition;  // where the touch went down
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;     // the object the touch is over (the ray's first hit)
    Ref<GameObject> pointerPress;     // the object that took the press (down handler or click handler)
    Ref<GameObject> rawPointerPress;  // the object under the touch at the press
    Ref<GameObject> pointerDrag;      // the object that takes drags
    bool eligibleForClick = false;
    bool dragging = false;
    // A drag starts once the touch has moved the event system's threshold from the press;
    // a potential-drag handler may switch that off (sliders follow at once).
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;
    // Set by a handler that has dealt with the event.
    bool used = false;
    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
};

}  // namespace engine
