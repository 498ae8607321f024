/*
 * Maps a pointer position along a track to a value, and the value back to the anchors of a fill
 * and a handle. Presses and drags go through UpdateDrag to SetNormalizedValue and then Set, which
 * stores the clamped value, updates the visuals and notifies listeners. Since rawValue can also be
 * written directly, reads clamp it and LateUpdate places the visuals again.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

static float& On(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}
bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::ClampValue(float v) const {
    // minValue may be larger than maxValue, while std::clamp needs its limits in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::nearbyint(v);  // halves to the even neighbour
    return v;
}

float Slider::value() const { return ClampValue(rawValue); }

float Slider::normalizedValue() const {
    // An empty range would otherwise divide by zero.
    if (minValue == maxValue) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue, maxValue, v)); }

void Slider::Set(float v, bool sendCallback) {
    float next = ClampValue(v);
    // Both the visible and the stored value are compared. With a maximum of 10 and a rawValue of
    // 15, Set(10) stores 10 but raises no event, because value() already read as 10.
    if (value() == next && rawValue == next) return;
    bool changed = value() != next;
    rawValue = next;
    UpdateVisuals();
    if (changed && sendCallback) onValueChanged.Invoke(next);
}

// At a normalised value of 0.25 the fill's anchors span 0 to 0.25 along the axis, or 0.75 to 1
// when reversed. Across the axis they stay at 0 and 1.
void Slider::UpdateVisuals() {
    int a = axis();
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // A filled image keeps its whole rectangle and shows the value by its fill amount,
        // so its picture is cut rather than squeezed.
        auto* image = fill->gameObject()->GetComponent<Image>();
        if (image && image->type == ImageType::Filled)
            image->fillAmount = n;
        else if (reversed())
            On(lo, a) = 1 - n;
        else
            On(hi, a) = n;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Both anchors meet at the value along the axis, so there the handle's length is its
        // sizeDelta.
        On(lo, a) = On(hi, a) = reversed() ? 1 - n : n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Content may have stored a value outside the range; it is corrected here without an event.
    rawValue = ClampValue(rawValue);
    UpdateVisuals();
}

void Slider::LateUpdate() { UpdateVisuals(); }

// A press can already set the value, so the drag should follow at once instead of waiting for the
// pointer to travel the threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    offset_ = {};
    if (RectTransform* handle = handleRect.get()) {
        Vector3 local = handle->InverseTransformPoint({e.position.x, e.position.y, 0});
        Rect r = handle->rect();
        if (local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax()) {
            // Grabbing the handle does not change the value. The distance from its centre is kept,
            // so a grip 5 units right of centre stays there during the drag instead of the handle
            // jumping to the pointer.
            offset_ = Vector2{local.x, local.y} - Vector2{r.x + r.width / 2, r.y + r.height / 2};
            return;
        }
    }
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::UpdateDrag(PointerEventData& e) {
    RectTransform* track = nullptr;
    // The fill's parent is preferred as the track; the handle's parent serves only when that gives
    // no rect transform.
    if (fillRect) track = dynamic_cast<RectTransform*>(fillRect->parent());
    if (!track && handleRect) track = dynamic_cast<RectTransform*>(handleRect->parent());
    if (!track) return;
    World::Current().System<UISystem>().Layout();
    Rect r = track->rect();
    float length = axis() == 0 ? r.width : r.height;
    if (length <= 0) return;
    Vector3 local = track->InverseTransformPoint({e.position.x, e.position.y, 0});
    // Measured from the track's lower-left corner. With r.x -50, a length of 100, a local x of 10
    // and a grip offset of 5, the cursor is at 55, giving 0.55, or 0.45 when reversed.
    Vector2 cursor = Vector2{local.x, local.y} - Vector2{r.x, r.y} - offset_;
    float t = Mathf::Clamp01(On(cursor, axis()) / length);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

}  // namespace engine

RADISH_ENUM(engine::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");

namespace engine {
RADISH_COMPONENT(Slider, Selectable) {
    // The name "value" is bound to rawValue, so a write through this field skips clamping and the
    // callback that SetValue provides.
    t.Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::rawValue)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}
}  // namespace engine
