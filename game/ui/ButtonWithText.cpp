/*
 * Forwards caption reads and writes to the linked text object; without one, writes are dropped.
 */
#include "game/ui/ButtonWithText.h"

#include "engine/core/Registry.h"

std::string ButtonWithText::text() const { return textObject ? textObject->text : std::string(); }

void ButtonWithText::SetText(const std::string& value) {
    if (textObject) textObject->SetText(value);
}

RADISH_COMPONENT(ButtonWithText, engine::Button) { t.Field("textObject", &ButtonWithText::textObject); }
