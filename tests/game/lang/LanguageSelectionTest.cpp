/*
 * Checks which language the manager settles on and what follows from it: font, character shapes
 * and unit words. A stored choice in range comes before the device language, and it is read when
 * the manager is created and again at UpdateLang. Each case therefore prepares its world first,
 * then creates the manager. LanguageTool's publisher language is decided separately and can differ
 * from the game's.
 */
#include <gtest/gtest.h>

#include "tests/game/lang/LangTestWorld.h"

namespace {

using langtest::LangWorld;

// One device setting with all the answers expected from it. The two language fields are separate
// because the systems disagree for some devices: "ja" gives Japanese game text but the English
// publisher column.
struct DeviceCase {
    const char* device;
    LanguageDataType game;
    LanguageType publisher;  // LanguageTool's column
    const char* font;
    bool chineseCharacters;
    engine::TextScript script;
    const char* seconds;  // the unit word the language ends up with
};

TEST(LanguageSelection, EachDeviceSettingGivesItsLanguageFontAndUnits) {
    const DeviceCase cases[] = {
        {"ja", LanguageDataType::Japan, LanguageType::English, "roundhand", true,
         engine::TextScript::Japanese, "秒"},
        {"ja-JP", LanguageDataType::Japan, LanguageType::English, "roundhand", true,
         engine::TextScript::Japanese, "秒"},
        {"en", LanguageDataType::English, LanguageType::English, "roundhand", false,
         engine::TextScript::Latin, "s"},
        // Both Chinese languages read their words from the publisher table's CN column here.
        {"zh-CN", LanguageDataType::ChinaCn, LanguageType::Chinese, "DFPYuanW7-GB", true,
         engine::TextScript::SimplifiedChinese, "秒钟"},
        {"zh-SG", LanguageDataType::ChinaCn, LanguageType::Chinese, "DFPYuanW7-GB", true,
         engine::TextScript::SimplifiedChinese, "秒钟"},
        {"zh-TW", LanguageDataType::ChinaTw, LanguageType::Chinese, "DFPGHaoTaiWangBeiW4", true,
         engine::TextScript::TraditionalChinese, "秒"},
        {"zh-HK", LanguageDataType::ChinaTw, LanguageType::Chinese, "DFPGHaoTaiWangBeiW4", true,
         engine::TextScript::TraditionalChinese, "秒"},
        {"zh-MO", LanguageDataType::ChinaTw, LanguageType::Chinese, "DFPGHaoTaiWangBeiW4", true,
         engine::TextScript::TraditionalChinese, "秒"},
        {"zh-Hant", LanguageDataType::ChinaTw, LanguageType::Chinese, "DFPGHaoTaiWangBeiW4", true,
         engine::TextScript::TraditionalChinese, "秒"},
        // The plain Chinese setting names no script: English game text, Chinese publisher texts.
        {"zh", LanguageDataType::English, LanguageType::Chinese, "roundhand", false,
         engine::TextScript::Latin, "s"},
        {"fr", LanguageDataType::English, LanguageType::English, "roundhand", false,
         engine::TextScript::Latin, "s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        LangWorld w(c.device);
        // The table must be loaded before the manager exists, since simplified Chinese takes its
        // unit words from it while the language is being applied.
        w.LoadTable();
        LanguageManager* m = w.CreateManager();
        EXPECT_EQ(m->CurrentLanguage(), c.game) << "applied when created";
        // Applying again with nothing changed must give the same language.
        EXPECT_EQ(m->UpdateLang(), c.game);
        EXPECT_EQ(LanguageTool::GetLanguageType(), c.publisher);
        EXPECT_EQ(m->FontName(), c.font);
        EXPECT_NE(m->Font(), nullptr) << "Fonts/" << c.font << " is a font resource";
        EXPECT_EQ(m->IsChineseCharacters(), c.chineseCharacters);
        EXPECT_EQ(engine::Text::script(), c.script) << "CJK characters take this language's shapes";
        // The word shows its source: 秒钟 for zh-CN is the table's text, while 秒 for zh-TW is the
        // sheet's.
        EXPECT_EQ(m->secondsSuffix, c.seconds);
    }
}

// Valid values run from 0 to 3. Both 4 and -1 lie just outside and give way to the "ja" device,
// hence Japanese.
TEST(LanguageSelection, StoredChoiceWinsOverTheDeviceWhenInRange) {
    const std::pair<int, LanguageDataType> cases[] = {
        {0, LanguageDataType::Japan},   {1, LanguageDataType::English}, {2, LanguageDataType::ChinaCn},
        {3, LanguageDataType::ChinaTw}, {4, LanguageDataType::Japan},   {-1, LanguageDataType::Japan},
    };
    for (auto [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        LangWorld w("ja");
        // The choice has to be stored before the manager is created, or it would not be seen until
        // the next update.
        w.StoreChoice(stored);
        EXPECT_EQ(w.CreateManager()->CurrentLanguage(), expected);
    }
}

TEST(LanguageSelection, StoredValueOfAnotherKindFallsBackToTheDevice) {
    LangWorld w("zh-TW");
    // A string is stored where a number is expected. Read as a number it would mean English, so
    // the traditional Chinese answer below proves that the device was used.
    MelvraStorageManager::Save<std::string>(MelvraStorageFilename::Settings_Data, Const::LanguageDataTypeTag,
                                            "1");
    EXPECT_EQ(w.CreateManager()->GetDeviceLanguageDataType(), LanguageDataType::ChinaTw);
    EXPECT_TRUE(w.LoggedContaining("using the device language"));
}

TEST(LanguageSelection, ChoiceStoredWhileRunningAppliesAtTheNextUpdate) {
    LangWorld w("en");
    LanguageManager* m = w.CreateManager();
    // Without this starting word the later comparison would prove nothing, so the test stops here
    // if it is wrong.
    ASSERT_EQ(m->GetWordUI(201), "Start");
    MelvraStorageManager::Save<int>(MelvraStorageFilename::Settings_Data, Const::LanguageDataTypeTag,
                                    static_cast<int>(LanguageDataType::Japan));
    EXPECT_EQ(m->GetWordUI(201), "Start") << "nothing changes until the language is applied";
    EXPECT_EQ(m->UpdateLang(), LanguageDataType::Japan);
    EXPECT_EQ(m->GetWordUI(201), "スタート");
    // Unit words are copied into the manager, so the update has to refresh them along with the
    // word lists.
    EXPECT_EQ(m->hoursSuffix, "時間");
}

}  // namespace
