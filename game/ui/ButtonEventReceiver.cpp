/*
 * Hooks a click listener onto the Button of the same object and turns each click into
 * ControlFeedback calls. Unset names and an unset vibration type are filtered there, not here.
 */
#include "game/ui/ButtonEventReceiver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/ui/ControlFeedback.h"

void ButtonEventReceiver::Awake() {
    auto* button = gameObject()->GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("ButtonEventReceiver: " + gameObject()->Path() + " has no Button");
        return;
    }
    // The listener is held by the button, so it captures a weak handle and does nothing once this
    // component is gone.
    button->onClick.AddListener([self = engine::Ref<ButtonEventReceiver>(this)] {
        if (self) self->OnClick();
    });
}

void ButtonEventReceiver::OnClick() const {
    // An empty list yields an empty name, which PlaySE ignores.
    ControlFeedback::PlaySE(ControlFeedback::RandomName(randomPlaySEFilenames));
    ControlFeedback::PlayVoice(ControlFeedback::RandomName(randomPlayVoiceFilenames));
    ControlFeedback::PlaySE(onClickPlaySEFilename);
    ControlFeedback::Vibrate(vibrationType);
}

RADISH_COMPONENT(ButtonEventReceiver, engine::Component) {
    t.Field("onClickPlaySEFilename", &ButtonEventReceiver::onClickPlaySEFilename)
        .Field("randomPlaySEFilenames", &ButtonEventReceiver::randomPlaySEFilenames)
        .Field("randomPlayVoiceFilenames", &ButtonEventReceiver::randomPlayVoiceFilenames)
        .Field("vibrationType", &ButtonEventReceiver::vibrationType);
}
