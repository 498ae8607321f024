#pragma once
// Places the children in a row (or column) with spacing. With childControl the group sets
// the children's sizes on that axis: their preferred sizes, plus a share of the room left by
// their flexible sizes (childForceExpand counts every child as flexible); without it the
// children keep their own sizes. On the other axis each child is aligned by childAlignment,
// and stretched over the room when it is controlled and forced to expand.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool reverseArrangement = false;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

protected:
    virtual bool isVertical() const = 0;

private:
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    void ChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool isVertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool isVertical() const override { return true; }
};

}  // namespace engine
