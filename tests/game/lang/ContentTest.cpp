/*
 * Runs against the real content instead of fixtures, so a missing font face or a gap in the word
 * sheets fails here and not on a player's screen.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "tests/game/lang/LangTestWorld.h"

namespace {

// The game's own content: the four language fonts and the word sheets the build encrypts.
TEST(LanguageContent, EveryLanguageFontResolvesToInstalledFaces) {
    engine::test::TestWorld w;
    for (const auto& name : Const::LanguageFontArray) {
        SCOPED_TRACE(name);
        auto font = engine::Resources::Load<engine::Font>("Fonts/" + name);
        ASSERT_NE(font, nullptr);
        // The font asset can load even if none of its faces is installed, so the chain for Latin
        // text is checked as well.
        EXPECT_FALSE(font->Chain(engine::TextScript::Latin, false).empty());
    }
    EXPECT_FALSE(w.LoggedContaining("not installed"));
}

TEST(LanguageContent, BuiltSheetsGiveEveryLanguageItsUnitWords) {
    // Runs through every stored value from 0 up to Count, so a newly added language is covered
    // without touching the test.
    for (int stored = 0; stored < static_cast<int>(LanguageDataType::Count); ++stored) {
        SCOPED_TRACE(stored);
        engine::test::TestWorld w;
        engine::Host::SetDeviceLanguageOverride("en");
        // Saved before the manager is created, because it takes its language from the settings as
        // soon as it is added.
        MelvraStorageManager::Save<int>(MelvraStorageFilename::Settings_Data, Const::LanguageDataTypeTag,
                                        stored);
        auto& table = DataManager::Instance()->LanguageDict;
        // The table belongs to the shared DataManager. Emptying it first ensures that only the
        // built content is tested.
        table.clear();
        DataManager::Instance()->LoadAllDatas();
        engine::GameObject::Create("Sheets")->AddComponent<SpreadsheetDataManager>();
        LanguageManager* m = engine::GameObject::Create("Language")->AddComponent<LanguageManager>();
        EXPECT_EQ(static_cast<int>(m->CurrentLanguage()), stored);
        EXPECT_FALSE(m->LangDatalist.empty());
        for (const auto* unit : {&m->secondsSuffix, &m->minutesSuffix, &m->hoursSuffix, &m->daysSuffix})
            EXPECT_NE(*unit, " ");
        // This is the message logged when data cannot be looked up, so a missing row fails even if
        // the suffixes look filled.
        EXPECT_FALSE(w.LoggedContaining("データが参照できません"));
        if (stored == static_cast<int>(LanguageDataType::ChinaCn)) {
            EXPECT_EQ(m->daysSuffix, table.at("4").EN) << "the override's EN column on an English device";
        }
        // The table and the device override outlive the world, so both are cleaned up after each
        // pass.
        table.clear();
        engine::Host::SetDeviceLanguageOverride("");
    }
}

}  // namespace
