/*
 * Finds a publisher text in two steps: the config chooses the language, then the key's table row
 * supplies that column.
 */
#include "game/lang/LanguageTool.h"

#include "game/data/DataManager.h"
#include "game/lang/LineBreaks.h"

LanguageType LanguageTool::GetLanguageType() {
    if (!mLanguageConfig) mLanguageConfig = LanguageConfig::Instance();
    return mLanguageConfig->Language();
}

std::string LanguageTool::GetLanguageValue(const std::string& key) {
    LangType = GetLanguageType();
    const Language* entry = DataManager::Instance()->Get_LanguageById(key);
    if (!entry) return key;
    switch (LangType) {
        case LanguageType::English:
            return WithLineBreaks(entry->EN);
        case LanguageType::Chinese:
            return WithLineBreaks(entry->CN);
        default:
            return WithLineBreaks(key);
    }
}

void LanguageTool::ResetConfig() {
    // Both caches must go: dropping just this one would get the old object back from
    // LanguageConfig::Instance.
    mLanguageConfig.reset();
    LanguageConfig::Reset();
}
