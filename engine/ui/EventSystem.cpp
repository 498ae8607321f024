/*
 * Turns the mouse or touch state into pointer events for UI objects. Each Update with a touch in
 * progress casts a ray at the pointer, takes the front hit and passes it to the press, move, drag
 * or release step. These steps share data_, which remembers between frames what was pressed, what
 * can be dragged and what is hovered, so they rely on ProcessPress having run first. Enabled
 * systems are kept in one list, and the first active one is current.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <optional>

#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Shared by all event systems, in the order they were enabled. A Ref may have gone null, so
// readers test it before use.
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> list;
    return list;
}

// Tests in the rectangle's own space, so rotated and scaled elements are hit correctly. All four
// edges count as inside.
bool LocalHit(RectTransform& rt, Vector2 p) {
    Vector3 local = rt.InverseTransformPoint({p.x, p.y, 0});
    Rect r = rt.rect();
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}
}  // namespace

EventSystem* EventSystem::current() {
    for (auto& r : Systems())
        if (r && r->isActiveAndEnabled()) return r.get();
    return nullptr;
}

void EventSystem::OnEnable() {
    auto& list = Systems();
    std::erase_if(list, [](const Ref<EventSystem>& r) { return !r; });
    list.emplace_back(this);
    // The hook captures nothing and looks up the current system when called, so it does not depend
    // on this component staying alive.
    World::Current().fingerTarget = [] {
        EventSystem* events = current();
        return events ? events->FingerTarget() : Vector2{Screen::width() * 0.5f, Screen::height() * 0.5f};
    };
}

void EventSystem::OnDisable() {
    std::erase_if(Systems(), [this](const Ref<EventSystem>& r) { return !r || r.get() == this; });
    // A touch cut off by disabling ends without up, click or drop; what it was over is left.
    HandlePointerExitAndEnter(nullptr);
    SetSelectedGameObject(nullptr);
    // Reset only after the exit calls above, which read the hovered object from data_ and pass
    // data_ to the handlers.
    data_ = PointerEventData{};
    touching_ = false;
}

void EventSystem::RaycastAll(Vector2 p, std::vector<RaycastResult>& results) {
    results.clear();
    UISystem& ui = World::Current().System<UISystem>();
    // Layout comes first so that hits are tested against up-to-date rectangles.
    ui.Layout();
    auto batches = ui.Collect();
    // Batches and their items come in drawing order, so both are walked backwards: the last drawn
    // is in front, and the first result is the topmost hit.
    for (auto b = batches.rbegin(); b != batches.rend(); ++b) {
        for (auto it = b->items.rbegin(); it != b->items.rend(); ++it) {
            Graphic* g = it->graphic;
            if (!g->raycastTarget || (it->clip && !it->clip->Contains(p))) continue;
            RectTransform* rt = g->rectTransform();
            if (!rt || !LocalHit(*rt, p) || !g->Raycast(p)) continue;
            RaycastResult r;
            r.gameObject = g->gameObject();
            r.canvas = b->canvas;
            r.sortingOrder = b->canvas->sortingOrder;
            r.depth = g->depth();
            r.screenPosition = p;
            r.worldPosition = {p.x, p.y, 0};
            results.push_back(r);
        }
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) {
    std::vector<RaycastResult> out;
    RaycastAll(p, out);
    return out;
}

// Picks the centre of a default control that a click there would really reach. Among several, the
// highest sortingOrder wins, and the first found wins a tie.
Vector2 EventSystem::FingerTarget() {
    World::Current().System<UISystem>().Layout();  // the rectangles of controls shown this frame
    std::optional<RaycastResult> best;
    std::vector<RaycastResult> hits;
    for (Selectable* s : FindObjectsOfType<Selectable>()) {
        if (!s->isDefault || !s->isActiveAndEnabled() || !s->IsInteractable()) continue;
        auto* rt = s->GetComponent<RectTransform>();
        if (!rt) continue;
        Rect r = rt->ScreenRect();
        Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        RaycastAll(centre, hits);
        // The front hit may be a child such as a label, so it is resolved to its click handler
        // before comparing with the control.
        if (hits.empty() || ExecuteEvents::GetEventHandler<IPointerClickHandler>(
                                hits.front().gameObject.get()) != s->gameObject())
            continue;  // covered by something in front of it
        if (!best || hits.front().sortingOrder > best->sortingOrder) best = hits.front();
    }
    if (best) return best->screenPosition;
    return {Screen::width() * 0.5f, Screen::height() * 0.5f};
}

bool EventSystem::IsPointerOverGameObject() { return !RaycastAll(Input::mousePosition()).empty(); }

// Selecting the same object again raises nothing. The new selection is stored before the handlers
// run, so a handler that selects the same object again returns at once instead of recursing.
void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.get() == go) return;
    GameObject* old = selected_.get();
    selected_ = go;
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Update() {
    bool down = Input::GetMouseButtonDown(0);
    bool up = Input::GetMouseButtonUp(0);
    // Frames without a touch skip the layout and raycast.
    if (!down && !up && !touching_) return;
    Vector2 pos = Input::mousePosition();
    data_.position = pos;
    // On the first frame lastPosition_ still belongs to the previous touch, so the delta starts at
    // zero.
    data_.delta = down ? Vector2{} : pos - lastPosition_;
    lastPosition_ = pos;
    auto hits = RaycastAll(pos);
    data_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* over = data_.pointerCurrentRaycast.gameObject.get();

    if (down) {
        touching_ = true;
        ProcessPress(over);
    }
    // A release whose press this system did not take, for example after being disabled mid-touch,
    // is ignored.
    if (!touching_) return;
    // Checked after the press, so a tap that goes down and up within one frame gets both steps.
    if (up) {
        ProcessRelease(over);
        touching_ = false;
        return;
    }
    ProcessMove(over);
    ProcessDrag();
}

void EventSystem::ProcessPress(GameObject* over) {
    PointerEventData& e = data_;
    e.eligibleForClick = true;
    e.delta = {};
    e.dragging = false;
    e.useDragThreshold = true;
    e.used = false;
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;

    // Pressing anywhere but on the selected control clears the selection. Nothing here selects the
    // new control.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.get())
        SetSelectedGameObject(nullptr);
    HandlePointerExitAndEnter(over);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // An object that handles clicks but not presses is still remembered, or the release could not
    // match it for a click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    float now = Time::unscaledTime();
    if (pressed && pressed == e.pointerPress.get() && now - e.clickTime < 0.3f)
        ++e.clickCount;
    else
        e.clickCount = 1;
    e.clickTime = now;

    e.pointerPress = pressed;
    e.rawPointerPress = over;
    // The drag target is fixed at the press, so the drag keeps going to it after the pointer
    // leaves it. Its handler runs after useDragThreshold is set and may turn it off to start
    // dragging at the first movement.
    e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (e.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            e.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::ProcessRelease(GameObject* over) {
    PointerEventData& e = data_;
    // The up event goes to the object that took the press, wherever the pointer is now.
    ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.get(),
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click needs the release to resolve to the pressed object. A release that clicks does not
    // also drop.
    if (e.pointerPress && e.pointerPress.get() == clickTarget && e.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(clickTarget,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    else if (e.pointerDrag && e.dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(e); });
    // The press state is cleared only after the up, click and drop handlers have had a chance to
    // read it.
    e.eligibleForClick = false;
    e.pointerPress.reset();
    e.rawPointerPress.reset();
    // The end of the drag follows the drop, so the drop target acts first.
    if (e.pointerDrag && e.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(e.pointerDrag.get(),
                                                [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.dragging = false;
    e.pointerDrag.reset();
    HandlePointerExitAndEnter(nullptr);  // the finger has left the screen
}

void EventSystem::ProcessMove(GameObject* over) { HandlePointerExitAndEnter(over); }

void EventSystem::ProcessDrag() {
    PointerEventData& e = data_;
    if (!e.IsPointerMoving() || !e.pointerDrag) return;
    if (!e.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100 and
        // starts the drag.
        bool far = (e.pressPosition - e.position).SqrMagnitude() >= threshold * threshold;
        if (!e.useDragThreshold || far) {
            ExecuteEvents::Execute<IBeginDragHandler>(e.pointerDrag.get(),
                                                      [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            e.dragging = true;
        }
    }
    if (!e.dragging) return;
    // When the drag belongs to another object, such as a list around a pressed button, the button
    // gets its up event and loses the click. If one object takes both, it keeps the press and can
    // still be clicked.
    if (e.pointerPress != e.pointerDrag) {
        ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.eligibleForClick = false;
        e.pointerPress.reset();
        e.rawPointerPress.reset();
    }
    ExecuteEvents::Execute<IDragHandler>(e.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

// Moves the hover to newEnter, or ends it on null. hovered_ lists the objects that were entered,
// which include the parents of the target.
void EventSystem::HandlePointerExitAndEnter(GameObject* newEnter) {
    PointerEventData& e = data_;
    auto exitOne = [&](GameObject* go) {
        ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    };
    if (!newEnter || !e.pointerEnter) {
        // The list is emptied before the handlers run, so a handler that ends the hover again does
        // not send a second exit.
        auto old = hovered_;
        hovered_.clear();
        for (auto& h : old) exitOne(h.get());
        e.pointerEnter.reset();
        if (!newEnter) return;
    }
    if (e.pointerEnter.get() == newEnter) return;

    // The nearest object that both the old and the new target sit under keeps its hover.
    GameObject* common = nullptr;
    if (GameObject* old = e.pointerEnter.get()) {
        // Moving from one child to its sibling finds their parent as common: only the old child
        // exits and only the new one enters.
        for (Transform* a = old->transform(); a && !common; a = a->parent())
            if (newEnter->transform()->IsChildOf(a)) common = a->gameObject();
        for (Transform* t = old->transform(); t && t->gameObject() != common; t = t->parent()) {
            GameObject* go = t->gameObject();
            exitOne(go);
            std::erase_if(hovered_, [go](const Ref<GameObject>& r) { return !r || r.get() == go; });
        }
    }
    e.pointerEnter = newEnter;
    // Enters from the target upwards, stopping below the common object, or at the root when there
    // is none.
    for (Transform* t = newEnter->transform(); t && t->gameObject() != common; t = t->parent()) {
        GameObject* go = t->gameObject();
        ExecuteEvents::Execute<IPointerEnterHandler>(go,
                                                     [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
        hovered_.emplace_back(go);
    }
}

RADISH_COMPONENT(EventSystem, Component) { t.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold); }

}  // namespace engine
