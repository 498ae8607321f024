/*
 * Checks the texts the manager hands out: game words, interface words and time units, all read
 * from the current language's sheets. For simplified Chinese the publisher table then replaces
 * them, in the column chosen by the device and not by the game language. The table must be loaded
 * before the language is applied; otherwise keys appear until start-up raises LanguageTableLoaded
 * and the manager applies the language again.
 */
#include <gtest/gtest.h>

#include "game/flow/GameInit.h"
#include "tests/game/lang/LangTestWorld.h"

namespace {

using langtest::LangWorld;

TEST(Words, JapaneseDeviceReadsTheJapaneseSheetsWithoutOverride) {
    LangWorld w("ja");
    // The table is loaded on purpose: it holds other texts for the same ids, so the sheet words
    // below show that Japanese is not overridden.
    w.LoadTable();
    LanguageManager* m = w.CreateManager();
    EXPECT_EQ(m->getWord(101), "だいこんちゃん") << "the sheet word, not the table's GIRL_101";
    EXPECT_EQ(m->getWord(102), "はじめの\nいっぽ") << "backslash-n becomes a line break";
    EXPECT_EQ(m->GetWordUI(201), "スタート");
    EXPECT_EQ(m->daysSuffix, "日");
}

TEST(Words, MissingIdsGiveASpaceAndTheirErrorLine) {
    LangWorld w("en");
    LanguageManager* m = w.CreateManager();
    // A missing id gives a single space, not an empty string. Game and interface words are looked
    // up separately, so 201 exists for one and is missing for the other.
    EXPECT_EQ(m->GetWordUI(999), " ");
    EXPECT_TRUE(w.Logged(engine::LogLevel::Error, "ID:999のUI言語データが参照できません"));
    EXPECT_EQ(m->getWord(201), " ") << "interface ids are not game words";
    EXPECT_TRUE(w.Logged(engine::LogLevel::Error, "ID:201の言語データが参照できません"));
    EXPECT_FALSE(w.LoggedContaining("ID:101")) << "present ids log nothing";
    EXPECT_EQ(m->getWord(101), "Radish Girl");
}

// Start-up on the world's device: the stored choice (-1: none), the publisher texts, the manager.
LanguageManager* StartWith(LangWorld& w, int stored) {
    // With -1 nothing is written at all, so the device decides. Choice and table both come before
    // the manager, which reads them on creation.
    if (stored >= 0) w.StoreChoice(stored);
    w.LoadTable();
    return w.CreateManager();
}

// The expected texts differ between table and sheet, so each one also tells where it was read
// from.
struct OverrideCase {
    const char* device;
    int stored;  // -1: no stored choice
    const char* name;
    const char* twoLines;
    const char* seconds;
    const char* start;
};

TEST(Words, ChineseLanguagesTakeThePublisherTextsInTheDevicesColumn) {
    const OverrideCase cases[] = {
        // A Chinese device reads the CN column for simplified Chinese.
        {"zh-CN", -1, "萝卜妹妹", "第一\n步", "秒钟", "开始"},
        // Any other device reads the EN column.
        {"ja", static_cast<int>(LanguageDataType::ChinaCn), "Radish Girl (table)", "First\nStep (table)",
         "sec", "Start (table)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " stored " + std::to_string(c.stored));
        LangWorld w(c.device);
        LanguageManager* m = StartWith(w, c.stored);
        // Both rows must run in simplified Chinese, even on the Japanese device; otherwise the
        // override would not be exercised.
        ASSERT_EQ(m->CurrentLanguage(), LanguageDataType::ChinaCn);
        EXPECT_EQ(m->getWord(101), c.name);
        EXPECT_EQ(m->getWord(102), c.twoLines);
        EXPECT_EQ(m->secondsSuffix, c.seconds);
        EXPECT_EQ(m->GetWordUI(201), c.start);
        // The table has no row 4, so the override puts the key in place of the sheet's 天.
        EXPECT_EQ(m->daysSuffix, "4") << "a key missing from the table is its own text";
        // The override replaces the manager's entries, never the sheet rows others share.
        EXPECT_NE(
            w.sheets->GetBaseDataList<LanguageData>(Const::LangChineseSimplifiedDataSheet)[0]->word.find(
                " sheet"),
            std::string::npos);
    }
}

TEST(Words, TraditionalChineseKeepsItsSheetWordsOnEveryDevice) {
    // The publisher's table is simplified Chinese (or English off a Chinese device): none of it
    // may reach a player who reads traditional Chinese.
    struct Case {
        const char* device;
        int stored;
    };
    // The last two rows store the choice against the device. Their devices would select the CN and
    // EN columns, so a leak from either column would show.
    const Case cases[] = {{"zh-TW", -1},
                          {"zh-HK", -1},
                          {"zh-CN", static_cast<int>(LanguageDataType::ChinaTw)},
                          {"en", static_cast<int>(LanguageDataType::ChinaTw)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " stored " + std::to_string(c.stored));
        LangWorld w(c.device);
        LanguageManager* m = StartWith(w, c.stored);
        ASSERT_EQ(m->CurrentLanguage(), LanguageDataType::ChinaTw);
        EXPECT_EQ(m->getWord(101), "蘿蔔妹妹 sheet");
        EXPECT_EQ(m->GetWordUI(201), "開始 sheet");
        EXPECT_EQ(m->secondsSuffix, "秒");
        // 天 is the telling unit: an override would have turned it into "4".
        EXPECT_EQ(m->daysSuffix, "天") << "every unit word from the sheet, none from the table";
    }
}

TEST(Words, StartUpAppliesTheLanguageAgainOnceThePublisherTextsAreLoaded) {
    LangWorld w("zh-CN");
    LanguageManager* m = w.CreateManager();
    EXPECT_EQ(m->getWord(101), "GIRL_101") << "created before the table: the keys themselves";
    GameInit init;
    // Start-up loads the table and signals it, and the manager created earlier must pick up the
    // new texts without being recreated.
    init.GameStart();
    EXPECT_EQ(m->getWord(101), "萝卜妹妹");
    EXPECT_EQ(m->secondsSuffix, "秒钟");
}

TEST(Words, DestroyedManagerLeavesStartUpAlone) {
    LangWorld w("zh-CN");
    // Destruction has to be immediate, so that the manager has left the event before it is raised
    // below; a listener left behind would be called on a destroyed object.
    engine::DestroyImmediate(w.CreateManager()->gameObject());
    w.LoadTable();
    GameInit::LanguageTableLoaded().Invoke();
    // The event is shared by the whole program, so an empty list also means that no earlier
    // manager is still registered.
    EXPECT_TRUE(GameInit::LanguageTableLoaded().empty());
}

TEST(Words, TimeTextsUseTheCurrentUnitWords) {
    LangWorld w("ja");
    LanguageManager* m = w.CreateManager();
    // 3725 seconds are 3600 + 2 × 60 + 5. Without hours, 62 × 60 = 3720 leaves the same 5 seconds.
    EXPECT_EQ(m->ToLocalizedTimeString(3725), "1時間02分05秒") << "units after the first as two digits";
    EXPECT_EQ(m->ToLocalizedTimeString(3725, true, true, false), "62分05秒") << "hours fold into minutes";
    // 90061 seconds are one day, one hour, one minute and one second; the started second day is
    // counted, giving 2.
    EXPECT_EQ(m->ToLocalizedTimerString(90061, false), "2日") << "a countdown shows its first unit, one more";
    w.StoreChoice(static_cast<int>(LanguageDataType::English));
    // Storing alone does not change the unit words; they follow once the language is applied.
    m->UpdateLang();
    EXPECT_EQ(m->ToLocalizedTimeString(3725), "1h02m05s");
}

}  // namespace
