#pragma once
// A typewriter label that lays out the whole text from the start and paints the characters
// not yet revealed fully transparent, so lines never re-wrap as the reveal goes on. Needs
// the label's rich text on.
#include "game/ui/TextWithCaptionSpeedParent.h"

class RichTextWithCaptionSpeed : public TextWithCaptionSpeedParent {
protected:
    void UpdateText(const std::string& text, int32_t displayCharacterCount) override;
};
