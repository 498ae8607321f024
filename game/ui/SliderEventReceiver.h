#pragma once
// A slider's feedback: the effect on every change of its value (dragging ticks). The slider
// is the one on the same object.
#include <string>

#include "engine/core/Component.h"

class SliderEventReceiver : public engine::Component {
public:
    std::string onClickPlaySEFilename;

    void Awake() override;
};
