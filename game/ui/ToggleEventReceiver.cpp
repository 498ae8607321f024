/*
 * Wires the toggle on its own object to the feedback player: Awake adds the listener, and
 * OnValueChanged passes the two configured fields on when the toggle turns on.
 */
#include "game/ui/ToggleEventReceiver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Toggle.h"
#include "game/ui/ControlFeedback.h"

void ToggleEventReceiver::Awake() {
    auto* toggle = gameObject()->GetComponent<engine::Toggle>();
    if (!toggle) {
        engine::Log::Warning("ToggleEventReceiver: " + gameObject()->Path() + " has no Toggle");
        return;
    }
    // The listener keeps a Ref and tests it before each call, since the toggle may still raise its
    // event after this component is gone.
    toggle->onValueChanged.AddListener([self = engine::Ref<ToggleEventReceiver>(this)](bool isOn) {
        if (self) self->OnValueChanged(isOn);
    });
}

void ToggleEventReceiver::OnValueChanged(bool isOn) const {
    // In a group, switching from one toggle to another changes two of them; reacting to the one
    // turned on gives a single sound.
    if (!isOn) return;
    ControlFeedback::PlaySE(onClickPlaySEFilename);
    ControlFeedback::Vibrate(vibrationType);
}

RADISH_COMPONENT(ToggleEventReceiver, engine::Component) {
    t.Field("onClickPlaySEFilename", &ToggleEventReceiver::onClickPlaySEFilename)
        .Field("vibrationType", &ToggleEventReceiver::vibrationType);
}
