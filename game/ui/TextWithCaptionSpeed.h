#pragma once
// A typewriter label that shows only the characters revealed so far.
#include "game/ui/TextWithCaptionSpeedParent.h"

class TextWithCaptionSpeed : public TextWithCaptionSpeedParent {
protected:
    void UpdateText(const std::string& text, int32_t displayCharacterCount) override;
};
