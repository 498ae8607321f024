#pragma once
// The game's fixed values: gameplay and reward constants, storage tags, sheet names and
// the font resource of each language. Read-only.
#include <array>
#include <string>
#include <vector>

struct Const {
    // A sheet and the record type of its rows.
    struct SheetData {
        std::string name;
        std::string className;
        explicit SheetData(std::string n) : name(n), className(std::move(n)) {}
        SheetData(std::string n, std::string c) : name(std::move(n)), className(std::move(c)) {}
    };

    static inline const std::string DefaultAppVersion = "0.1.0";
    static constexpr int DefaultAvatarId = 1;
    // The last stage a record can hold: at a stage a minute it takes two months of play to reach,
    // so a stored or typed stage beyond it is damage, and the next stage saturates there.
    static constexpr int LastStage = 99999;
    static constexpr int ResultAdRewardMagnification = 3;
    static constexpr float AdRewardIntervalGachaCoin = 5.0f;
    static constexpr float ContinuableTime = 4.0f;
    static constexpr float ContinuableHeightPercentage = 0.35f;

    static inline const std::string GameDataTag = "GameData";
    static inline const std::string VibrationTag = "Vibration";
    static inline const std::string LanguageDataTypeTag = "LanguageDataType";
    static inline const std::string FirstPlayTag = "FirstPlay";

    // The game's pages, opened from the settings dialog.
    static inline const std::string LineURL = "https://line.me/R/ti/p/@radish-ascent";
    static inline const std::string FacebookURL = "https://www.facebook.com/radishascent";
    static inline const std::string TwitterURL = "https://twitter.com/radishascent";

    static inline const std::string AvatarDataSheet = "AvatarData";
    static inline const std::string StageDataSheet = "StageData";
    static inline const std::string StageBlockDataSheet = "StageBlockData";
    static inline const std::string BackgroundDataSheet = "BackgroundData";
    static inline const std::string LangJapanDataSheet = "LangJapanData";
    static inline const std::string LangEnglishDataSheet = "LangEnglishData";
    static inline const std::string LangChineseTraditionaldDataSheet = "LangChineseTraditionaldData";
    static inline const std::string LangChineseSimplifiedDataSheet = "LangChineseSimplifiedData";
    static inline const std::string UILangJapanDataSheet = "UILangJapanData";
    static inline const std::string UILangEnglishDataSheet = "UILangEnglishData";
    static inline const std::string UILangChineseTraditionaldDataSheet = "UILangChineseTraditionaldData";
    static inline const std::string UILangChineseSimplifiedDataSheet = "UILangChineseSimplifiedData";

    static const std::vector<SheetData>& BaseSheetNameList();
    static const std::vector<SheetData>& LanguageSheetNameList();

    // Indexed by the language type: Japan, English, ChinaCn, ChinaTw; the font is "Fonts/" + name.
    static inline const std::array<std::string, 4> LanguageFontArray = {
        "roundhand", "roundhand", "DFPYuanW7-GB", "DFPGHaoTaiWangBeiW4"};
};
