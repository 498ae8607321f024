#pragma once
// Sizes its own rectangle to what its layout elements (a layout group, a text) need, on
// each axis that is not unconstrained.
#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);
};

}  // namespace engine
