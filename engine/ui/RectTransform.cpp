/*
 * Derives a rectangle from anchors, pivot, sizeDelta and the parent's size, and keeps the stored
 * local position in step with them. The size is computed on demand, while anchorRef_ remembers the
 * anchor point the local position was last measured from. The anchored position is the difference
 * between the two. When the parent's size or the anchors change, Refresh moves the local position
 * by the anchor point's shift, so the anchored position stays the same. The Content setters behind
 * the registered properties also remember offsets, so that a later pivot change can restore them.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

static Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

RectTransform* RectTransform::ParentRect() const { return dynamic_cast<RectTransform*>(parent()); }

Vector2 RectTransform::ParentSize() const {
    const RectTransform* p = ParentRect();
    if (!p) return {};
    // The parent's rect() asks for its own parent's size in turn, so this walks up until an
    // ancestor has no RectTransform parent.
    Rect r = p->rect();
    return {r.width, r.height};
}

Vector2 RectTransform::AnchorPoint() const {
    const RectTransform* p = ParentRect();
    if (!p) return {};
    Rect pr = p->rect();
    Vector2 size{pr.width, pr.height};
    // The pivot picks a point between the two anchors. With a parent spanning x -100 to 100,
    // anchors 0 and 1 and a pivot of 0.25, the anchor point is -100 + 200 * 0.25 = -50.
    Vector2 fraction = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return Vector2{pr.x, pr.y} + Mul(size, fraction);
}

Rect RectTransform::rect() const {
    // sizeDelta is added to the span between the anchors: a parent width of 200, anchors 0 and 1
    // and a delta of -20 give 180. The origin is the pivot, so with pivot 0.5 the left edge is at
    // -90.
    Vector2 size = sizeDelta_ + Mul(anchorMax_ - anchorMin_, ParentSize());
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 p = localPosition();
    // Uses the remembered anchor point, not the current one, so the answer stays right when the
    // parent has been resized but Refresh has not run yet.
    return Vector2{p.x, p.y} - (anchorRefValid_ ? anchorRef_ : AnchorPoint());
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Vector3 p = localPosition();
    Vector2 ref = AnchorPoint();
    // The reference must change together with the position; a stale one would make the next
    // Refresh add the shift again.
    anchorRef_ = ref;
    anchorRefValid_ = true;
    SetLocalPosition({ref.x + v.x, ref.y + v.y, p.z});
}

void RectTransform::Refresh() {
    // With no earlier reference there is no shift to apply, so the current position is taken as
    // measured from the current anchor point.
    if (!anchorRefValid_) return Measure();
    Vector2 ref = AnchorPoint();
    if (ref == anchorRef_) return;
    Vector3 p = localPosition();
    SetLocalPosition({p.x + ref.x - anchorRef_.x, p.y + ref.y - anchorRef_.y, p.z});
    anchorRef_ = ref;
}

void RectTransform::RefreshChain() {
    std::vector<RectTransform*> chain;
    for (Transform* t = this; t; t = t->parent())
        if (auto* r = dynamic_cast<RectTransform*>(t)) chain.push_back(r);
    // The chain was gathered from this object upwards, so the reverse walk starts at the topmost
    // ancestor.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Refresh();
}

void RectTransform::RefreshTree() {
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Plain transforms are not refreshed themselves, but their children are still visited.
        if (auto* r = dynamic_cast<RectTransform*>(t)) r->Refresh();
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
    if (worldPositionStays) {
        anchorRef_ = AnchorPoint();  // the world position was kept; the anchored position follows it
        anchorRefValid_ = true;
    } else
        Refresh();
}

void RectTransform::Measure() {
    if (anchorRefValid_) return;
    anchorRef_ = AnchorPoint();
    anchorRefValid_ = true;
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Fixes the reference under the old anchors first. Without it, a transform not yet measured
    // would take the new anchor point as its reference, and its anchored position would change
    // instead of its local one.
    Measure();
    anchorMin_ = v;
    Refresh();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Measure();
    anchorMax_ = v;
    Refresh();
}

void RectTransform::SetPivot(Vector2 v) {
    Measure();
    pivot_ = v;
    Refresh();
}

// The position needs no update, since the anchor point does not depend on the object's own size.
// Children anchored to this rectangle catch up at their next Refresh.
void RectTransform::SetSizeDelta(Vector2 v) { sizeDelta_ = v; }

// The lower-left corner relative to the lower-left anchor: at position 10 with a delta of 100 and
// pivot 0.5 it is -40, and offsetMax is 60.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 change = v - offsetMin();
    sizeDelta_ -= change;
    // Moves the pivot by its share of the change so that the opposite corner stays put. Raising
    // offsetMin from -40 to -20 in that example makes the delta 80 and the position 20, and
    // offsetMax is still 20 + 40 = 60.
    SetAnchoredPosition(anchoredPosition() + Mul(change, Vector2{1, 1} - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 change = v - offsetMax();
    sizeDelta_ += change;
    SetAnchoredPosition(anchoredPosition() + Mul(change, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // The part the anchors already span is subtracted: for a size of 150 in a parent of 200 with
    // anchors 0.25 and 0.75, the delta is 150 - 100 = 50.
    Vector2 parent = ParentSize();
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    // Left and Bottom measure from 0, Right and Top from 1.
    float anchor = (edge == Edge::Right || edge == Edge::Top) ? 1.0f : 0.0f;
    float sign = anchor == 1.0f ? -1.0f : 1.0f;
    // Read in full so that the axis not being set keeps its value.
    Vector2 a = anchoredPosition();
    if (horizontal) {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        // The distance from the edge to the pivot, negative when measured from the right: inset
        // 10, size 50 and pivot 0.5 give -(10 + 25) = -35.
        a.x = sign * (inset + size * (anchor == 1.0f ? 1 - pivot_.x : pivot_.x));
    } else {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        a.y = sign * (inset + size * (anchor == 1.0f ? 1 - pivot_.y : pivot_.y));
    }
    // Measures afresh from the new anchors, which is why they can be written above without Measure
    // and Refresh.
    SetAnchoredPosition(a);
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = {r.x, r.y, 0};
    out[1] = {r.x, r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) {
    // Brings the ancestors' positions up to date as well, because TransformPoint goes through
    // them.
    RefreshChain();
    GetLocalCorners(out);
    for (int i = 0; i < 4; ++i) out[i] = TransformPoint(out[i]);
}

Rect RectTransform::ScreenRect() {
    Vector3 c[4];
    GetWorldCorners(c);
    // Takes the extremes of all four corners, since under rotation no fixed corner is the lowest
    // or leftmost; the result is the bounding box.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void RectTransform::ContentSetPivot(Vector2 v) {
    SetPivot(v);
    // SetPivot keeps the anchored position and size, which moves the edges: at position 0 and size
    // 100, going from pivot 0.5 to 0 shifts offsetMin from -50 to 0. Offsets given earlier are
    // therefore applied again.
    if (contentOffsetMin_) SetOffsetMin(contentOffsetMinValue_);
    if (contentOffsetMax_) SetOffsetMax(contentOffsetMaxValue_);
}

void RectTransform::ContentSetOffsetMin(Vector2 v) {
    SetOffsetMin(v);
    contentOffsetMin_ = true;
    contentOffsetMinValue_ = v;
}

void RectTransform::ContentSetOffsetMax(Vector2 v) {
    SetOffsetMax(v);
    contentOffsetMax_ = true;
    contentOffsetMaxValue_ = v;
}

void RectTransform::ContentSetAnchoredPosition(Vector2 v) {
    SetAnchoredPosition(v);
    // An explicit position replaces the remembered offsets; otherwise a later pivot would bring
    // them back over it.
    contentOffsetMin_ = contentOffsetMax_ = false;
}

void RectTransform::ContentSetSizeDelta(Vector2 v) {
    SetSizeDelta(v);
    contentOffsetMin_ = contentOffsetMax_ = false;
}

// Registration order matters for clones, which copy fields in this order: the anchored
// position is measured from anchors and pivot, so it comes after them.
RADISH_COMPONENT(RectTransform, Transform) {
    t.Property<Vector2>("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property<Vector2>("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property<Vector2>("pivot", &RectTransform::pivot, &RectTransform::ContentSetPivot)
        .Property<Vector2>("sizeDelta", &RectTransform::sizeDelta, &RectTransform::ContentSetSizeDelta)
        .Property<Vector2>("anchoredPosition", &RectTransform::anchoredPosition,
                           &RectTransform::ContentSetAnchoredPosition)
        .Property<Vector2>("offsetMin", &RectTransform::offsetMin, &RectTransform::ContentSetOffsetMin)
        .Property<Vector2>("offsetMax", &RectTransform::offsetMax, &RectTransform::ContentSetOffsetMax);
}

}  // namespace engine
