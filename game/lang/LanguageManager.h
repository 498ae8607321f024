#pragma once
// The game's display language: the player's stored choice, else the device language. Applying
// a language loads its two word sheets (game words such as avatar names, and interface words),
// its font and its unit words; look-ups by word id then answer in that language. One instance
// lives on the persistent service object and applies the language when it is created; start-up
// applies it again once the publisher texts are loaded, and the settings dialog after a change.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/data/Records.h"
#include "game/lang/InfiniteFloat.h"
#include "game/lang/LanguageDataType.h"
#include "util/Multicast.h"
#include "util/SceneSingleton.h"

namespace engine {
class Font;
}

class LanguageManager : public SceneSingleton<LanguageManager> {
public:
    static constexpr int SecondsSuffixStringId = 1;
    static constexpr int MinutesSuffixStringId = 2;
    static constexpr int HoursSuffixStringId = 3;
    static constexpr int DaysSuffixStringId = 4;

    // The manager's own lists (SetNewCN replaces their entries, never the sheet's rows).
    std::vector<std::shared_ptr<LanguageData>> LangDatalist;
    std::vector<std::shared_ptr<LanguageData>> UILangDatalist;
    bool isChineseCharacters = false;
    std::string secondsSuffix, minutesSuffix, hoursSuffix, daysSuffix;
    std::shared_ptr<engine::Font> font;
    std::string fontName;  // the resource name after "Fonts/", which labels name their font by
    std::array<std::string, 4> LanguageDataTypeSheetList;
    std::array<std::string, 4> UILanguageDataTypeSheetList;

    LanguageManager();

    void Awake() override;
    void OnDestroy() override;

    // The stored choice when the settings file holds a value from 0 to 3; otherwise Japanese
    // device -> Japan, simplified Chinese -> ChinaCn, traditional Chinese -> ChinaTw, anything
    // else (the plain Chinese setting, which names no script, included) -> English.
    LanguageDataType GetDeviceLanguageDataType() const;
    // Applies the current language and returns it. A missing or broken sheet throws (SheetError).
    LanguageDataType UpdateLang();
    // The language applied last (Japan before the first UpdateLang).
    LanguageDataType CurrentLanguage() const { return current_; }

    // The first word with the id, its backslash-n pairs as line breaks; a single space (and an
    // error line) when the id is missing.
    std::string getWord(int id) const;
    std::string GetWordUI(int id) const;

    const std::shared_ptr<engine::Font>& Font() const { return font; }
    const std::string& FontName() const { return fontName; }
    bool IsChineseCharacters() const { return isChineseCharacters; }

    // Durations with the current unit words (FloatExtentions); a unit whose flag is false is
    // left out and its amount folds into the next smaller unit.
    std::string ToLocalizedTimeString(float value, bool useSeconds = true, bool useMinutes = true,
                                      bool useHours = true, bool useDays = true, bool isFull = false) const;
    std::string ToLocalizedTimerString(float value, bool isFull = true) const;
    // A big number with the language's units: Chinese characters (万, 億, ...) for Japanese and
    // Chinese, else letters (K, M, ...) with one decimal from the thousands on.
    std::string ToLocalizeInt(const InfiniteFloat& value) const;

    // The publisher's Chinese texts replace the words: game word id -> "GIRL_<id>", interface
    // word id -> "<id>", looked up through LanguageTool (its column follows the device). Applied
    // for simplified Chinese only: the table's Chinese is simplified, and traditional Chinese
    // reads its own sheets on any device.
    void SetNewCN();

private:
    void ApplyLanguage();  // UpdateLang with its failure logged, for creation and start-up

    LanguageDataType current_ = LanguageDataType::Japan;
    Multicast<>::Token startUpHook_ = 0;
};
