#pragma once
// A button's feedback: on each click a random effect, a random voice, the click effect (each
// when set, in that order), then the vibration. Names are file names in the channel's folder
// ("se_button"); the button is the one on the same object.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "platform/VibrationType.h"

class ButtonEventReceiver : public engine::Component {
public:
    std::string onClickPlaySEFilename;
    std::vector<std::string> randomPlaySEFilenames;
    std::vector<std::string> randomPlayVoiceFilenames;
    VibrationType vibrationType = VibrationType::None;

    void Awake() override;
    void OnClick() const;
};
