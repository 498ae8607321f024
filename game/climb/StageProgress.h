#pragma once
// The progress bar of the climb with the stage number beside it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class StageProgress : public engine::Component {
public:
    engine::Ref<engine::Text> currentText;       // the stage number
    engine::Ref<engine::Slider> progressSlider;  // 0 at the ground, 1 at the goal

    // The bar's value, 0 to 1.
    float Progress() const;

    // Shows the stage number and empties the bar.
    void Initialize(int stage);
    // Sets the bar; the slider keeps it within 0 to 1.
    void UpdateProgress(float progress);
};
