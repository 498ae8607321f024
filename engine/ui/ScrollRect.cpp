/*
 * Moves a content rectangle behind a viewport by writing its anchored position: from drags, from
 * glide and spring-back in LateUpdate, and from normalised positions set by code. UpdateBounds
 * measures view and content in the view's local space, and CalculateOffset works from those cached
 * boxes, so the bounds must be fresh before it is used. While dragging_ is set the pointer places
 * the content and LateUpdate only derives a velocity from the movement; after release LateUpdate
 * spends that velocity. Changes are reported from LateUpdate alone, by comparing with the snapshot
 * kept by UpdatePrevData.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMath.h"
#include "engine/ui/UISystem.h"

namespace engine {

static float& On(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
static float At(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Null when no viewport is set and the object's own transform is not a RectTransform; UpdateBounds
// then leaves the old boxes in place.
RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport.get();
    return dynamic_cast<RectTransform*>(transform());
}

// The part of an over-stretch that stays visible, with the sign of the stretch. It approaches
// viewSize without reaching it: 100 units over in a view of 100 gives (1 - 1 / 1.55) * 100, about
// 35.5.
static float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    if (!view) return;
    Rect vr = view->rect();
    viewBounds_ = {{vr.x, vr.y}, {vr.xMax(), vr.yMax()}};
    if (!content) {
        contentBounds_ = {};
        return;
    }
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    // The box starts inside out, so the first corner replaces both limits. Taking all four corners
    // in view space also covers content that is rotated or scaled.
    Box b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
          {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (auto& c : corners) {
        Vector3 l = view->InverseTransformPoint(c);
        b.min = {std::min(b.min.x, l.x), std::min(b.min.y, l.y)};
        b.max = {std::max(b.max.x, l.x), std::max(b.max.y, l.y)};
    }
    // Content smaller than the view behaves as if it filled the view, around its pivot.
    Vector2 size = b.size(), pos = (b.min + b.max) * 0.5f;
    Vector2 excess = viewBounds_.size() - size;
    Vector2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a)
        if (At(excess, a) > 0) {
            // A pivot at 0 keeps the low edge and pads the high side. With a view of 100, content
            // spanning 0 to 60 and pivot 0, the centre moves from 30 to 50 and the box becomes 0
            // to 100.
            On(pos, a) -= At(excess, a) * (At(pivot, a) - 0.5f);
            On(size, a) = At(viewBounds_.size(), a);
        }
    contentBounds_ = {pos - size * 0.5f, pos + size * 0.5f};
}

// Relies on UpdateBounds having padded the content to at least the view's size, so at most one
// side of an axis can show a gap. For a view of 0 to 100, content at 10 to 210 gives -10, and
// content at -150 to 50 gives 50. The 0.001 tolerance keeps rounding errors from counting as a
// gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
    if (horizontal) {
        float minOffset = viewBounds_.min.x - min.x, maxOffset = viewBounds_.max.x - max.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = viewBounds_.min.y - min.y, maxOffset = viewBounds_.max.y - max.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// A locked axis keeps its current coordinate whatever the caller computed. The bounds are measured
// again after a move so that later offset calculations match the new position. Callers check
// content first.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    Vector2 current = content->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    // The start point and start position must come from the current layout, since OnDrag measures
    // everything against them.
    World::Current().System<UISystem>().Layout();
    UpdateBounds();
    Vector3 l = viewRect()->InverseTransformPoint({e.position.x, e.position.y, 0});
    pointerStartLocal_ = {l.x, l.y};
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector3 l = viewRect()->InverseTransformPoint({e.position.x, e.position.y, 0});
    // Measured from the start of the drag rather than the last event, so resistance applied in one
    // event does not build up in the next.
    Vector2 position = contentStartPosition_ + (Vector2{l.x, l.y} - pointerStartLocal_);
    // contentBounds_ describes the current position, so the offset is asked for the step from
    // there to the wanted position.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The offset has already brought the content back to the edge; subtracting the damped part
        // lets it out again. Pulled 100 past the edge of a 100-unit view, offset is -100 and the
        // content rests about 35.5 past.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    if (!content) return;
    World::Current().System<UISystem>().Layout();
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity != Vector2{})) {
        Vector2 position = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && At(offset, a) != 0) {
                float speed = At(velocity, a);
                float current = At(content->anchoredPosition(), a);
                // The target is the position at which the gap closes. The glide's velocity is the
                // starting speed, so content that runs past the edge slows and returns without a
                // jump.
                On(position, a) = UIMath::SmoothDamp(current, current + At(offset, a), speed, elasticity,
                                                     std::numeric_limits<float>::infinity(), dt);
                if (std::fabs(speed) < 1) speed = 0;
                On(velocity, a) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of the frame rate: at 0.135,
                // two steps of half a second (about 0.367 each) equal one step of a second. Speeds
                // below 1 are cut to zero, or the glide would creep on.
                On(velocity, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity, a)) < 1) On(velocity, a) = 0;
                On(position, a) += At(velocity, a) * dt;
            } else {
                On(velocity, a) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - content->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Blending smooths out uneven pointer events: at dt 0.02 a fifth of the new velocity is
        // taken. A pointer held still pulls the velocity towards zero. This must run before
        // UpdatePrevData overwrites prevPosition_.
        Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) / dt;
        velocity = Vector2::Lerp(velocity, newVelocity, dt * 10);
    }
    if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        content->anchoredPosition() != prevPosition_) {
        Vector2 n = normalizedPosition();
        onValueChanged.Invoke(n.x, n.y);
        // Taken after the listeners run, so a move they make through SetNormalizedPosition is
        // already in the snapshot and raises no further event.
        UpdatePrevData();
    }
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content ? content->anchoredPosition() : Vector2{};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
}

void ScrollRect::OnEnable() {
    if (content) {
        World::Current().System<UISystem>().Layout();
        UpdateBounds();
        // Without this snapshot the first LateUpdate would report the initial placement as a
        // change.
        UpdatePrevData();
    }
}

void ScrollRect::OnDisable() {
    // A drag cut off by disabling must not resume; OnDrag ignores events until the next
    // OnBeginDrag.
    dragging_ = false;
    velocity = {};
}

Vector2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vector2 n;
    for (int a = 0; a < 2; ++a) {
        float contentSize = At(contentBounds_.size(), a), viewSize = At(viewBounds_.size(), a);
        float viewMin = At(viewBounds_.min, a), contentMin = At(contentBounds_.min, a);
        // Content that fits has nothing to scroll, and dividing by the difference would divide by
        // zero. Otherwise, a view of 0 to 100 over content of -50 to 150 gives 50 / 100 = 0.5.
        if (contentSize <= viewSize)
            On(n, a) = viewMin > contentMin ? 1.0f : 0.0f;
        else
            On(n, a) = (viewMin - contentMin) / (contentSize - viewSize);
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

// The inverse of normalizedPosition: with 100 units hidden and a view starting at 0, a value of
// 0.5 puts the content's low edge at -50. The value is not clamped, and the horizontal and
// vertical switches are not consulted, so a locked axis can still be moved from code.
// onValueChanged follows in LateUpdate.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content) return;
    World::Current().System<UISystem>().Layout();
    UpdateBounds();
    float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    float contentMinTarget = At(viewBounds_.min, axis) - value * hidden;
    Vector2 a = content->anchoredPosition();
    float next = At(a, axis) + contentMinTarget - At(contentBounds_.min, axis);
    if (std::fabs(At(a, axis) - next) > 0.01f) {
        On(a, axis) = next;
        content->SetAnchoredPosition(a);
        On(velocity, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace engine

RADISH_ENUM(engine::MovementType, "Unrestricted", "Elastic", "Clamped");

namespace engine {
RADISH_COMPONENT(ScrollRect, Component) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("velocity", &ScrollRect::velocity)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Method("StopMovement", &ScrollRect::StopMovement)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}
}  // namespace engine
