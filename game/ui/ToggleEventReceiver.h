#pragma once
// A toggle's feedback: when it turns on, the effect and the vibration; turning it off is
// silent. The toggle is the one on the same object.
#include <string>

#include "engine/core/Component.h"
#include "platform/VibrationType.h"

class ToggleEventReceiver : public engine::Component {
public:
    std::string onClickPlaySEFilename;
    VibrationType vibrationType = VibrationType::None;

    void Awake() override;
    void OnValueChanged(bool isOn) const;
};
