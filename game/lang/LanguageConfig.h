#pragma once
// The designers' switch for the publisher-facing texts: the resource "LanguageConfig"
// (content/LanguageConfig.json):
//
//   {"IsDebug": false, "DebugLang": "Chinese",
//    "Items": [{"Key": "Title", "LangStr": ["萝卜攀登", "Radish Ascent", "だいこんのぼり"]}]}
//
// DebugLang is a LanguageType name or number; LangStr holds one text per LanguageType
// (Chinese, English, Japanese). Every member is optional.
#include <memory>
#include <string>
#include <vector>

#include "game/lang/LanguageType.h"

struct LanguageItem {
    std::string Key;
    std::vector<std::string> LangStr;
};

class LanguageConfig {
public:
    bool IsDebug = false;
    LanguageType DebugLang = LanguageType::Chinese;
    std::vector<LanguageItem> Items;

    // The loaded asset, cached after the first call. A missing asset gives the defaults; a
    // broken one logs its error and gives the defaults too.
    static std::shared_ptr<LanguageConfig> Instance();
    // Forgets the cached asset; the next Instance() asks Resources again (whose own cache
    // Resources::ClearCache empties).
    static void Reset();

    // Throws std::runtime_error naming `where` and the member at fault.
    static std::shared_ptr<LanguageConfig> FromJson(const std::string& text, const std::string& where);

    // DebugLang when IsDebug; else Chinese on a Chinese device, English otherwise.
    LanguageType Language() const;
    int LangIndex() const { return static_cast<int>(Language()); }
    // The first item with this key: its text for LangIndex; the key itself when there is no
    // such item or it has no text for that language. Line breaks applied either way.
    std::string GetLang(const std::string& key) const;

private:
    static inline std::shared_ptr<LanguageConfig> instance;
};
