#pragma once
// The records a TextLocalizer holds: an interface word id with the labels that show it, and a
// group of those (one per font in the scene's layout).
#include <vector>

#include "engine/core/Object.h"

class LanguageManager;
class TextWithFontChanger;

struct TextLocalizeData {
    int localizeTextId = 0;
    std::vector<engine::Ref<TextWithFontChanger>> textArray;

    // Every label of textArray shows the interface word localizeTextId.
    void Localize(const LanguageManager& manager) const;
};

struct TextFontLocalizeData {
    std::vector<TextLocalizeData> textLocalizeDataArray;

    void Localize(const LanguageManager& manager) const;
};
