#pragma once
// What the feedback components of the controls (ButtonEventReceiver, ToggleEventReceiver,
// SliderEventReceiver) hand to the sound manager and the vibration switch: a sound by its
// name in its channel's folder ("se_button" -> "Sounds/SE/se_button"), with no copy limit, at
// volume and pitch 1; an empty name plays nothing, and VibrationType::None vibrates nothing.
#include <string>
#include <vector>

#include "platform/VibrationType.h"

namespace ControlFeedback {

void PlaySE(const std::string& name);
void PlayVoice(const std::string& name);
// One name of the list, chosen by the engine's random generator; nothing for an empty list.
const std::string& RandomName(const std::vector<std::string>& names);
void Vibrate(VibrationType type);

}  // namespace ControlFeedback
