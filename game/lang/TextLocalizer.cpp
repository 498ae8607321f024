/*
 * Fills the labels once, in Awake, from the LanguageManager; with no manager they keep the text
 * they already had.
 */
#include "game/lang/TextLocalizer.h"

#include "engine/core/Registry.h"
#include "game/lang/LanguageManager.h"

void TextLocalizer::Awake() {
    LanguageManager* manager = LanguageManager::Instance();
    if (!manager) return;
    for (const auto& data : localizeDataArray) data.Localize(*manager);
}

RADISH_COMPONENT(TextLocalizer, engine::Component) {
    t.Field("localizeDataArray", &TextLocalizer::localizeDataArray);
}
