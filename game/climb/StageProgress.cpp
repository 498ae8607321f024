/*
 * Writes the stage number and the climb's progress to the two widgets. The slider holds the only
 * copy of the progress, and both references must be set before any call.
 */
#include "game/climb/StageProgress.h"

#include <string>

#include "engine/core/Registry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

float StageProgress::Progress() const { return progressSlider->value(); }

void StageProgress::Initialize(int stage) {
    currentText->SetText(std::to_string(stage));
    progressSlider->SetValue(0);
}

void StageProgress::UpdateProgress(float progress) { progressSlider->SetValue(progress); }

RADISH_COMPONENT(StageProgress, engine::Component) {
    t.Field("currentText", &StageProgress::currentText)
        .Field("progressSlider", &StageProgress::progressSlider);
}
