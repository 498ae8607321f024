#pragma once
// Fits its interface panel (a RectTransform on the same object) into the screen's safe area
// when it starts: the anchors span the safe area, as fractions of the screen.
#include "engine/core/Component.h"

class SafeArea : public engine::Component {
public:
    void Start() override;
};
