/*
 * Switches the game between its four display languages and answers word look-ups from the lists
 * loaded last. UpdateLang does the switch: it picks the language, uses its number to index the
 * font and sheet tables, loads both word lists, lets SetNewCN replace them for simplified Chinese
 * and finally caches the unit words. Awake hooks this up for the records that need words and for
 * start-up, going through ApplyLanguage so that a failure is logged instead of thrown. Called
 * directly, UpdateLang lets its exceptions out.
 */
#include "game/lang/LanguageManager.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "game/data/Const.h"
#include "game/data/MelvraStorageManager.h"
#include "game/data/Records.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/flow/GameInit.h"
#include "game/lang/DeviceLanguage.h"
#include "game/lang/LanguageTool.h"
#include "game/lang/LineBreaks.h"
#include "util/FloatExtentions.h"

namespace {

int Index(LanguageDataType t) { return static_cast<int>(t); }

engine::TextScript ScriptOf(LanguageDataType t) {
    switch (t) {
        case LanguageDataType::Japan:
            return engine::TextScript::Japanese;
        case LanguageDataType::ChinaCn:
            return engine::TextScript::SimplifiedChinese;
        case LanguageDataType::ChinaTw:
            return engine::TextScript::TraditionalChinese;
        // English, and a value without a case of its own, uses the Latin script.
        default:
            return engine::TextScript::Latin;
    }
}

// Scans from the front, so the first of two rows with one id wins; null rows are skipped. Before a
// list is loaded it is empty, and each look-up logs and returns the space.
std::string FindWord(const std::vector<std::shared_ptr<LanguageData>>& list, int id,
                     const char* missingText) {
    for (const auto& row : list)
        if (row && row->id == id) return WithLineBreaks(row->word);
    engine::Log::Error("ID:" + std::to_string(id) + missingText);
    return " ";
}

}  // namespace

// Both arrays follow the numbers of LanguageDataType: Japan 0, English 1, ChinaCn 2, ChinaTw 3.
// Reordering either one would load another language's words.
LanguageManager::LanguageManager()
    : LanguageDataTypeSheetList{Const::LangJapanDataSheet, Const::LangEnglishDataSheet,
                                Const::LangChineseSimplifiedDataSheet,
                                Const::LangChineseTraditionaldDataSheet},
      UILanguageDataTypeSheetList{Const::UILangJapanDataSheet, Const::UILangEnglishDataSheet,
                                  Const::UILangChineseSimplifiedDataSheet,
                                  Const::UILangChineseTraditionaldDataSheet} {}

void LanguageManager::Awake() {
    // Leaving here keeps startUpHook_ at 0, so OnDestroy of this instance detaches nothing.
    if (CheckInstance()) return;
    // The sheet records ask the current language for their words through these.
    auto& words = AvatarData::CurrentWords();
    // Looks the manager up at call time instead of capturing it, so the function holds no pointer
    // to a manager that may be gone; with no instance, id 12 reads "12".
    words.gameWord = [](int id) {
        auto* m = LanguageManager::Instance();
        return m ? m->getWord(id) : std::to_string(id);
    };
    words.interfaceWord = [](int id) {
        auto* m = LanguageManager::Instance();
        return m ? m->GetWordUI(id) : std::to_string(id);
    };
    // Start-up applies the language again once the publisher texts (the Chinese override's
    // source) are loaded, before the main scene.
    engine::Ref<LanguageManager> self = this;
    startUpHook_ = GameInit::LanguageTableLoaded().Attach([self] {
        if (self) self->ApplyLanguage();
    });
    ApplyLanguage();
}

void LanguageManager::ApplyLanguage() {
    try {
        UpdateLang();
    } catch (const std::exception& e) {
        // The words then read as missing ids; the game keeps running.
        engine::Log::Error(std::string("LanguageManager: the language could not be applied: ") + e.what());
    }
}

void LanguageManager::OnDestroy() {
    // Zero means no hook is attached; resetting it keeps a second call from detaching twice.
    if (startUpHook_) GameInit::LanguageTableLoaded().Detach(startUpHook_);
    startUpHook_ = 0;
    SceneSingleton<LanguageManager>::OnDestroy();
}

LanguageDataType LanguageManager::GetDeviceLanguageDataType() const {
    const auto file = MelvraStorageFilename::Settings_Data;
    if (MelvraStorageManager::Exists(file, Const::LanguageDataTypeTag)) {
        try {
            // The number is checked before the cast because UpdateLang indexes its tables with it
            // unchecked: 2 becomes ChinaCn, while 4, equal to Count, logs and falls through to the
            // device language.
            int stored = MelvraStorageManager::Load<int>(file, Const::LanguageDataTypeTag);
            if (stored >= 0 && stored < Index(LanguageDataType::Count))
                return static_cast<LanguageDataType>(stored);
            engine::Log::Warning("LanguageManager: stored language " + std::to_string(stored) +
                                 " is out of range; using the device language");
        } catch (const MelvraStorageError& e) {
            engine::Log::Warning(std::string("LanguageManager: ") + e.what() + "; using the device language");
        }
    }
    switch (DeviceLanguage::Current()) {
        case DeviceLanguageKind::Japanese:
            return LanguageDataType::Japan;
        case DeviceLanguageKind::SimplifiedChinese:
            return LanguageDataType::ChinaCn;
        case DeviceLanguageKind::TraditionalChinese:
            return LanguageDataType::ChinaTw;
        default:
            return LanguageDataType::English;
    }
}

LanguageDataType LanguageManager::UpdateLang() {
    LanguageDataType t = GetDeviceLanguageDataType();
    int i = Index(t);
    fontName = Const::LanguageFontArray[i];
    font = engine::Resources::Load<engine::Font>("Fonts/" + fontName);
    if (!font) engine::Log::Error("LanguageManager: no font resource Fonts/" + fontName);
    engine::Text::SetScript(ScriptOf(t));

    SpreadsheetDataManager* sheets = SpreadsheetDataManager::Instance();
    if (!sheets) throw SheetError("LanguageManager: no SpreadsheetDataManager to load the word sheets");
    LangDatalist = sheets->GetBaseDataList<LanguageData>(LanguageDataTypeSheetList[i]);
    UILangDatalist = sheets->GetBaseDataList<LanguageData>(UILanguageDataTypeSheetList[i]);
    // Set only after both sheets have loaded, so a throw above leaves CurrentLanguage at its
    // former value.
    current_ = t;
    // The publisher's Chinese texts are simplified: traditional Chinese keeps its own sheets.
    if (t == LanguageDataType::ChinaCn) SetNewCN();

    // Read after SetNewCN, so in simplified Chinese the units come from the replaced list, seconds
    // from key "1".
    secondsSuffix = GetWordUI(SecondsSuffixStringId);
    minutesSuffix = GetWordUI(MinutesSuffixStringId);
    hoursSuffix = GetWordUI(HoursSuffixStringId);
    daysSuffix = GetWordUI(DaysSuffixStringId);
    isChineseCharacters = t != LanguageDataType::English;
    return t;
}

std::string LanguageManager::getWord(int id) const {
    return FindWord(LangDatalist, id, "の言語データが参照できません");
}

std::string LanguageManager::GetWordUI(int id) const {
    return FindWord(UILangDatalist, id, "のUI言語データが参照できません");
}

std::string LanguageManager::ToLocalizedTimeString(float value, bool useSeconds, bool useMinutes,
                                                   bool useHours, bool useDays, bool isFull) const {
    // Takes the place of the suffix of a unit that is switched off.
    static const std::string none;
    return FloatExtentions::ToTimeString(value, useSeconds ? secondsSuffix : none,
                                         useMinutes ? minutesSuffix : none, useHours ? hoursSuffix : none,
                                         useDays ? daysSuffix : none, isFull);
}

std::string LanguageManager::ToLocalizedTimerString(float value, bool isFull) const {
    return FloatExtentions::ToTimerString(value, secondsSuffix, minutesSuffix, hoursSuffix, daysSuffix,
                                          isFull);
}

std::string LanguageManager::ToLocalizeInt(const InfiniteFloat& value) const {
    // The flag is also true for Japanese, so just English takes the ToStringInt form.
    return isChineseCharacters ? value.ToChineseNumeralsInt() : value.ToStringInt(1, 3);
}

// Builds a fresh record per row because the lists share their row objects with the sheet; writing
// into a row would change the sheet too. Game row 5 asks for "GIRL_5" and interface row 5 for "5".
// LanguageTool returns an unknown key unchanged, so such a word shows its key until a later
// UpdateLang finds the text.
void LanguageManager::SetNewCN() {
    for (auto& row : LangDatalist) {
        auto replaced = std::make_shared<LanguageData>();
        replaced->id = row->id;
        replaced->word = LanguageTool::GetLanguageValue("GIRL_" + std::to_string(row->id));
        row = std::move(replaced);
    }
    for (auto& row : UILangDatalist) {
        auto replaced = std::make_shared<LanguageData>();
        replaced->id = row->id;
        replaced->word = LanguageTool::GetLanguageValue(std::to_string(row->id));
        row = std::move(replaced);
    }
}

RADISH_COMPONENT(LanguageManager, engine::Component) {}
