/*
 * Shows the first part of the text plainly and wraps the rest in a transparent colour tag.
 */
#include "game/ui/RichTextWithCaptionSpeed.h"

#include "engine/core/Registry.h"

void RichTextWithCaptionSpeed::UpdateText(const std::string& whole, int32_t displayCharacterCount) {
    std::string shown = FirstCharacters(whole, displayCharacterCount);
    // Cuts by the length of `shown`, which must therefore be an unchanged beginning of `whole`.
    text = shown + "<color=#ffffff00>" + whole.substr(shown.size()) + "</color>";
}

RADISH_COMPONENT(RichTextWithCaptionSpeed, TextWithCaptionSpeedParent) {}
