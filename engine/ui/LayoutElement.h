#pragma once
// Sizes a layout group uses for its object in place of what the object's graphics say, or
// ignoreLayout to leave the object out of its parent's layout. Negative values are unset.
#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class RectTransform;

class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidthValue = -1, minHeightValue = -1;
    float preferredWidthValue = -1, preferredHeightValue = -1;
    float flexibleWidthValue = -1, flexibleHeightValue = -1;
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }
};

// Reads the layout sizes of an object: for each property the answer of the enabled layout
// element with the highest priority that sets it (the largest among equals), else 0.
namespace LayoutUtility {
float GetMinSize(RectTransform& rt, int axis);
// At least the minimum size.
float GetPreferredSize(RectTransform& rt, int axis);
float GetFlexibleSize(RectTransform& rt, int axis);
bool IgnoresLayout(RectTransform& rt);
}  // namespace LayoutUtility

}  // namespace engine
