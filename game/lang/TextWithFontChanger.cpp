/*
 * Sets the font by name, once in Start; without a manager or a font name the label keeps its own.
 */
#include "game/lang/TextWithFontChanger.h"

#include "engine/core/Registry.h"
#include "game/lang/LanguageManager.h"

void TextWithFontChanger::Start() {
    LanguageManager* manager = LanguageManager::Instance();
    if (!manager || manager->CurrentLanguage() == LanguageDataType::Japan) return;
    if (!manager->FontName().empty()) font = manager->FontName();
}

RADISH_COMPONENT(TextWithFontChanger, engine::Text) {}
