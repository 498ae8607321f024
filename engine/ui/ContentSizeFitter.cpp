/*
 * Resizes its own rectangle one axis at a time, to the minimum or preferred size that
 * LayoutUtility reports for it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Registry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Axis 0 is horizontal and anything else vertical. An unconstrained axis returns before measuring,
// so a size set elsewhere is kept.
void ContentSizeFitter::Fit(int axis) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (!rt || mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                          : LayoutUtility::GetPreferredSize(*rt, axis);
    // Sizing goes through the current anchors, so they are not changed to fit the content.
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

}  // namespace engine

RADISH_ENUM(engine::ContentSizeFitter::FitMode, "Unconstrained", "MinSize", "PreferredSize");

namespace engine {
RADISH_COMPONENT(ContentSizeFitter, Component) {
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}
}  // namespace engine
