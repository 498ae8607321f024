/*
 * Gathers the children a layout group arranges and gives derived groups the shared arithmetic for
 * sizes, alignment and placement. CalculateLayoutInputHorizontal rebuilds the child list, so it
 * has to run before rectChildren is used for either axis. The totals stored by
 * SetLayoutInputForAxis are what the group reports as its own sizes.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    for (Transform* t : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (rt && rt->gameObject()->activeInHierarchy() && !LayoutUtility::IgnoresLayout(*rt))
            children_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    total_[axis][0] = min;
    total_[axis][1] = preferred;
    total_[axis][2] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    // Reads the enum value as row * 3 + column: value 5 is column 2, row 1, giving 1.0 across and
    // 0.5 down.
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpace) const {
    float required = requiredSpace + (axis == 0 ? padding.horizontal() : padding.vertical());
    Rect r = rectTransform()->rect();
    float available = axis == 0 ? r.width : r.height;
    float surplus = available - required;
    // With a width of 200, padding of 10 on both sides and content of 100, the surplus is 80, so
    // centred content starts at 10 + 40 = 50. Content that is too large makes the surplus negative
    // and, unless aligned to the start, begins before the padding.
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        size);
}

RADISH_STRUCT(RectOffset) {
    t.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

}  // namespace engine
