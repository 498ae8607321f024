/*
 * Fetches an interface word once and writes it to the labels listed for it, group by group.
 */
#include "game/lang/TextLocalizeData.h"

#include "engine/core/Registry.h"
#include "game/lang/LanguageManager.h"
#include "game/lang/TextWithFontChanger.h"

// An unknown id still overwrites the labels, with the single space GetWordUI returns. Unset label
// references are skipped.
void TextLocalizeData::Localize(const LanguageManager& manager) const {
    std::string word = manager.GetWordUI(localizeTextId);
    for (const auto& text : textArray)
        if (text) text->SetText(word);
}

void TextFontLocalizeData::Localize(const LanguageManager& manager) const {
    for (const auto& data : textLocalizeDataArray) data.Localize(manager);
}

RADISH_STRUCT(TextLocalizeData) {
    t.Field("localizeTextId", &TextLocalizeData::localizeTextId)
        .Field("textArray", &TextLocalizeData::textArray);
}

RADISH_STRUCT(TextFontLocalizeData) {
    t.Field("textLocalizeDataArray", &TextFontLocalizeData::textLocalizeDataArray);
}
