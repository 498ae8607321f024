/*
 * Shows the revealed part by overwriting text; the whole string stays with the caller.
 */
#include "game/ui/TextWithCaptionSpeed.h"

#include "engine/core/Registry.h"

void TextWithCaptionSpeed::UpdateText(const std::string& whole, int32_t displayCharacterCount) {
    text = FirstCharacters(whole, displayCharacterCount);
}

RADISH_COMPONENT(TextWithCaptionSpeed, TextWithCaptionSpeedParent) {}
