#pragma once
// The publisher-facing texts: keys looked up in the table "Datas/Language" (DataManager) in
// its Chinese or English column, picked from the device language alone (or the config's debug
// language). The game's own language (LanguageManager) does not take part.
#include <memory>
#include <string>

#include "game/lang/LanguageConfig.h"
#include "game/lang/LanguageType.h"

class LanguageTool {
public:
    static inline std::shared_ptr<LanguageConfig> mLanguageConfig;
    // The column the last GetLanguageValue used.
    static inline LanguageType LangType = LanguageType::Chinese;

    // Loads the config on first use; its DebugLang when IsDebug; else Chinese on a device set to
    // any Chinese (plain, simplified or traditional), English otherwise.
    static LanguageType GetLanguageType();
    // The key's text in the column of GetLanguageType() (the key itself for Japanese), with line
    // breaks applied; an unknown key comes back unchanged.
    static std::string GetLanguageValue(const std::string& key);

    // Forgets the cached config (and LanguageConfig's own), so the next use loads it again.
    static void ResetConfig();
};
