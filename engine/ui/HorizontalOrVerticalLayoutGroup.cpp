/*
 * Measures and places children in a line, using the same routines for rows and columns:
 * isVertical() decides whether an axis runs along the line or across it. CalcAlongAxis adds sizes
 * up along the line and takes the largest across it. SetChildrenAlongAxis reads the totals back
 * along the line, so an axis must be measured before it is laid out. Both take each child's sizes
 * from ChildSizes, which keeps the totals and the placement in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        Rect r = child.rect();
        // An uncontrolled child can't be resized, so its present size serves as both minimum and
        // preferred.
        min = preferred = axis == 0 ? r.width : r.height;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // This raises the weight of uncontrolled children too, but SetChildrenAlongAxis hands out
    // extra room only when the group controls the axis.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1); }

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    // True when the axis runs along the line: axis 0 for a row, axis 1 for a column.
    bool main = (axis == 1) == isVertical();
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    // Starting from the padding gives an empty group just its padding. With padding 20, spacing 5
    // and children of 30 and 40, the total along the line is 20 + 30 + 5 + 40 = 95; across it, it
    // is max(50, 60) = 60.
    float totalMin = pad, totalPref = pad, totalFlex = 0;
    const auto& kids = rectChildren();
    for (size_t i = 0; i < kids.size(); ++i) {
        float mn = 0, pr = 0, fl = 0;
        ChildSizes(*kids[i], axis, mn, pr, fl);
        if (main) {
            float gap = i > 0 ? spacing : 0;
            totalMin += mn + gap;
            totalPref += pr + gap;
            totalFlex += fl;
        } else {
            totalMin = std::max(totalMin, mn + pad);
            totalPref = std::max(totalPref, pr + pad);
            totalFlex = std::max(totalFlex, fl);
        }
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPref), totalFlex, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const auto& kids = rectChildren();
    Rect r = rectTransform()->rect();
    float size = axis == 0 ? r.width : r.height;
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    float room = size - pad;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    bool main = (axis == 1) == isVertical();
    if (!main) {
        for (RectTransform* c : kids) {
            float mn = 0, pr = 0, fl = 0;
            ChildSizes(*c, axis, mn, pr, fl);
            // A controlled child that expands or is flexible takes the whole room, but never less
            // than its minimum. Otherwise it stays between minimum and preferred: room 100 with
            // sizes 20 and 60 gives 60. An uncontrolled child keeps its own size, which is what
            // `pr` holds.
            float s = control ? (expand || fl > 0 ? std::max(room, mn) : std::clamp(room, mn, pr)) : pr;
            SetChildAlongAxis(*c, axis, GetStartOffset(axis, s), s);
        }
        return;
    }
    float totalPref = axis == 0 ? preferredWidth() : preferredHeight();
    float totalFlex = axis == 0 ? flexibleWidth() : flexibleHeight();
    float extra = size - totalPref;
    bool stretch = control && extra > 0 && totalFlex > 0;
    // Stretched children use up the room, so they start at the padding; otherwise the block is
    // aligned as a whole. totalPref includes the padding, which is taken off again to get the
    // block's own size.
    float pos = stretch ? (axis == 0 ? padding.left : padding.top) : GetStartOffset(axis, totalPref - pad);
    std::vector<RectTransform*> order(kids.begin(), kids.end());
    // A vertical group lays out from the top; reverse flips either direction.
    if (reverseArrangement) std::reverse(order.begin(), order.end());
    for (RectTransform* c : order) {
        float mn = 0, pr = 0, fl = 0;
        ChildSizes(*c, axis, mn, pr, fl);
        // Extra room is shared by weight: 60 over weights 1 and 2 adds 20 and 40. When room is
        // short, children keep their preferred sizes and run past the end.
        float s = pr + (stretch ? extra * fl / totalFlex : 0);
        SetChildAlongAxis(*c, axis, pos, s);
        pos += s + spacing;
    }
}

RADISH_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup) {
    t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}
// The two concrete groups differ only in isVertical(), so they add no fields.
RADISH_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}
RADISH_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}

}  // namespace engine
