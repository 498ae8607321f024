#pragma once
// Base of the layout groups: places the active children of its object (those not ignoring
// layout) inside its rectangle less the padding, and reports the size they need.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return total_[0][0]; }
    float preferredWidth() const override { return total_[0][1]; }
    float flexibleWidth() const override { return total_[0][2]; }
    float minHeight() const override { return total_[1][0]; }
    float preferredHeight() const override { return total_[1][1]; }
    float flexibleHeight() const override { return total_[1][2]; }

protected:
    RectTransform* rectTransform() const;
    const std::vector<RectTransform*>& rectChildren() const { return children_; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Where content of `requiredSpace` (padding excluded) starts on the axis, by the alignment.
    float GetStartOffset(int axis, float requiredSpace) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places the child `pos` from the left (axis 0) or top (axis 1) edge with `size`.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

private:
    std::vector<RectTransform*> children_;
    float total_[2][3] = {{0, 0, -1}, {0, 0, -1}};
};

}  // namespace engine
