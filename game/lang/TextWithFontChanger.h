#pragma once
// A label that takes the current language's font when it starts, except in Japanese, where it
// keeps the font it was given (the labels are laid out with the Japanese font).
#include "engine/ui/Text.h"

class TextWithFontChanger : public engine::Text {
public:
    void Start() override;
};
