#pragma once
// Turns the single tracked touch into UI events. Every frame (in its Update) it casts the UI
// ray at the touch, then sends, as a touch screen does: on press, enter and pointer down (to
// the nearest down handler up from the hit, else the nearest click handler) and prepares a
// drag; while held, exit and enter as the touch moves over other objects, and once it has
// moved pixelDragThreshold pixels from the press, begin-drag and then drag each frame it
// moves (a press on something other than the drag target is then cancelled with pointer up);
// on release, pointer up, click when the release is over the object that took the press and
// no drag cancelled it, end-drag, and exit from everything. There is no hover without a press.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;

class EventSystem : public Component {
public:
    int pixelDragThreshold = 10;

    // The first enabled event system.
    static EventSystem* current();

    // Every UI element under the point, front to back.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
    // Whether the tracked touch is over a UI element now.
    bool IsPointerOverGameObject();
    // Where a finger key touches: the centre of the topmost default control (Selectable's
    // isDefault) that a touch there reaches, else the centre of the screen, the play field.
    Vector2 FingerTarget();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Sends deselect to the old selection and select to the new one.
    void SetSelectedGameObject(GameObject* go);

    const PointerEventData& pointerEventData() const { return data_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ProcessPress(GameObject* over);
    void ProcessRelease(GameObject* over);
    void ProcessMove(GameObject* over);
    void ProcessDrag();
    void HandlePointerExitAndEnter(GameObject* newEnter);

    PointerEventData data_;
    std::vector<Ref<GameObject>> hovered_;
    Ref<GameObject> selected_;
    bool touching_ = false;
    Vector2 lastPosition_;
};

}  // namespace engine
