/*
 * Hooks a sound effect onto the value change of the slider on its own object; without a slider it
 * logs a warning and stays silent.
 */
#include "game/ui/SliderEventReceiver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Slider.h"
#include "game/ui/ControlFeedback.h"

void SliderEventReceiver::Awake() {
    auto* slider = gameObject()->GetComponent<engine::Slider>();
    if (!slider) {
        engine::Log::Warning("SliderEventReceiver: " + gameObject()->Path() + " has no Slider");
        return;
    }
    // The listener holds a Ref and tests it, so a change arriving after this component is gone
    // plays nothing.
    slider->onValueChanged.AddListener([self = engine::Ref<SliderEventReceiver>(this)](float) {
        if (self) ControlFeedback::PlaySE(self->onClickPlaySEFilename);
    });
}

RADISH_COMPONENT(SliderEventReceiver, engine::Component) {
    t.Field("onClickPlaySEFilename", &SliderEventReceiver::onClickPlaySEFilename);
}
