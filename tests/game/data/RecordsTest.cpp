/*
 * Feeds small JSON sheets and hand-built records to the game's data types and checks the defaults,
 * errors and derived values that come out. Sheets go in by two routes: JsonToArray, where the
 * record type is a template argument, and GetJsonArray, where it is named by a string and the
 * sheet name is given separately for messages. The remaining tests fill records or read constants
 * directly, with no JSON involved. The avatar word test first installs its own word lookups,
 * because an avatar holds just the ids of its words.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/data/Const.h"
#include "game/data/JsonHelper.h"
#include "game/data/Records.h"

namespace {

TEST(Records, AbsentMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    auto stages = JsonHelper::JsonToArray<StageData>(
        R"([{"id": 1, "stage": 1, "stageBlockIds": "3,4"}, {"id": 2, "stage": 6, "blockCount": 4, "comment": "x"}])");
    // This stops the test on a wrong count, because the lines below index both rows.
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[0]->blockCount, -1);
    EXPECT_EQ(stages[0]->StageBlockIdList(), (std::vector<int>{3, 4}));
    EXPECT_EQ(stages[1]->stageBlockIds, "");
    EXPECT_EQ(stages[1]->blockCount, 4);

    auto blocks = JsonHelper::JsonToArray<StageBlockData>(
        R"([{"id": 7, "ratio": 2.5}, {"id": 8, "whiteList": "12,15", "length": 2}])");
    EXPECT_EQ(blocks[0]->length, 1);
    // An absent list is kept apart from an empty text: absent gives an empty list here, while a
    // present "" makes WhiteList() throw in the next test.
    EXPECT_FALSE(blocks[0]->whiteList.has_value());
    EXPECT_TRUE(blocks[0]->WhiteList().empty());
    EXPECT_FLOAT_EQ(blocks[0]->ratio, 2.5f);
    EXPECT_EQ(blocks[1]->WhiteList(), (std::vector<int>{12, 15}));
    EXPECT_FALSE(blocks[1]->isChooseable);
}

TEST(Records, MalformedIdListsAreDataErrors) {
    // In order: no number at all, an empty place in the middle, a wrong separator, a letter, a
    // space after the comma and a comma at the end. Even the space is refused, so a list must be
    // digits and single commas.
    for (const char* bad : {"", "1,,2", "1;2", "a", "1, 2", "3,"}) {
        StageBlockData b;
        b.id = 9;
        b.whiteList = bad;
        EXPECT_THROW(b.WhiteList(), SheetError) << "'" << bad << "'";
    }
}

TEST(Records, WrongKindsNameTheSheetRowAndField) {
    struct Case {
        const char* json;
        const char* type;
        const char* message;
    };
    // Rows count from 1, so "two" in the second object is row 2. 3000000000 is past 2147483647,
    // the largest 32-bit signed value, and 1e300 is past the float limit of about 3.4e38.
    const Case cases[] = {
        {R"([{"id": 1}, {"id": "two"}])", "StageData",
         "sheet StageData, row 2, field id: expected a whole number"},
        // Numbers past what the field holds are refused, not cut down.
        {R"([{"id": 9.55556e32}])", "StageData",
         "sheet StageData, row 1, field id: expected a whole number from"},
        {R"([{"id": 3000000000}])", "StageData",
         "sheet StageData, row 1, field id: expected a whole number from"},
        {R"([{"ratio": 1e300}])", "StageBlockData",
         "sheet StageData, row 1, field ratio: expected a number within"},
        {R"([{"isChooseable": 1}])", "StageBlockData",
         "sheet StageData, row 1, field isChooseable: expected true or false"},
        {R"([{"word": 5}])", "LanguageData", "sheet StageData, row 1, field word: expected text"},
        {R"({"id": 1})", "StageData", "sheet StageData: expected a JSON array"},
        {R"([{"id": 1},])", "StageData", "sheet StageData: not a valid JSON array"},
        {R"([1])", "StageData", "sheet StageData, row 1: a row must be a JSON object"},
        {R"([])", "NoSuchRecord", "unknown record type 'NoSuchRecord'"},
    };
    for (const Case& c : cases) {
        // Stays empty when nothing is thrown, so the search below finds nothing and the case
        // fails.
        std::string message;
        try {
            // The third argument is the sheet name, the same for each case. That is why
            // StageBlockData and LanguageData rows are also reported under "sheet StageData".
            JsonHelper::GetJsonArray(c.json, c.type, "StageData");
        } catch (const SheetError& e) {
            message = e.what();
        }
        // A part is enough, since some expected texts stop before the range that the full message
        // goes on to give.
        EXPECT_NE(message.find(c.message), std::string::npos) << "got: " << message;
    }
}

TEST(Records, BackgroundColours) {
    struct Case {
        const char* text;
        engine::Color expected;
    };
    // A short form doubles each digit: in "#0f08" the f becomes FF and the 8 becomes 88, so alpha
    // is 136/255. Without alpha digits the colour is opaque. A text that is no such colour, like
    // the five digits of "#12345", gives opaque white.
    const Case cases[] = {
        {"#00FF00", {0, 1, 0, 1}},
        {"#0f08", {0, 1, 0, 0x88 / 255.0f}},
        {"#FF000080", {1, 0, 0, 128 / 255.0f}},
        {"green", {1, 1, 1, 1}},
        {"", {1, 1, 1, 1}},
        {"#12345", {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        engine::Color got = BackgroundData::StringToColor(c.text);
        EXPECT_NEAR(got.r, c.expected.r, 1e-6) << c.text;
        EXPECT_NEAR(got.g, c.expected.g, 1e-6) << c.text;
        EXPECT_NEAR(got.b, c.expected.b, 1e-6) << c.text;
        EXPECT_NEAR(got.a, c.expected.a, 1e-6) << c.text;
    }
}

TEST(Records, AvatarAcquisitionRules) {
    AvatarData clear;
    clear.acquisitionCondition = static_cast<int>(AcquisitionCondition::StageClear);
    clear.value = 10;
    // The first argument is the stage the player is at, so the cleared ones are one fewer: at
    // stage 10 nine are cleared, at 11 ten. At stage 6 the progress is 5 of 10, or 0.5.
    EXPECT_FALSE(clear.CheckGetAvatar(10, 0));
    EXPECT_TRUE(clear.CheckGetAvatar(11, 0)) << "ten stages cleared";
    EXPECT_EQ(clear.GetAcquisitionConditionProgressText(6, 0), "5/10");
    EXPECT_FLOAT_EQ(clear.GetAcquisitionConditionProgress(6, 0), 0.5f);

    AvatarData days;
    days.acquisitionCondition = static_cast<int>(AcquisitionCondition::PlayDays);
    days.value = 3;
    // Only the second argument counts for this condition, and nothing is taken off it: stage 99
    // does not help, and 2 days read as "2/3".
    EXPECT_FALSE(days.CheckGetAvatar(99, 2));
    EXPECT_TRUE(days.CheckGetAvatar(1, 3));
    EXPECT_EQ(days.GetAcquisitionConditionProgressText(1, 2), "2/3");

    AvatarData gacha;
    gacha.acquisitionCondition = static_cast<int>(AcquisitionCondition::Gacha);
    // No stage or day count grants this kind. Its progress is -1, outside the range of a real
    // fraction, and its text is empty.
    EXPECT_FALSE(gacha.CheckGetAvatar(100, 100));
    EXPECT_EQ(gacha.GetAcquisitionConditionProgress(5, 5), -1);
    EXPECT_EQ(gacha.GetAcquisitionConditionProgressText(5, 5), "");
}

TEST(ConstTest, ValuesAsTheGameUsesThem) {
    // An exact comparison needs the f suffix, because 0.35 as a double is not equal to 0.35f.
    EXPECT_EQ(Const::ContinuableHeightPercentage, 0.35f);
    EXPECT_LT(0.34f, Const::ContinuableHeightPercentage);
    EXPECT_EQ(Const::LanguageFontArray[0], Const::LanguageFontArray[1]);
    ASSERT_EQ(Const::LanguageSheetNameList().size(), 8u);
    EXPECT_EQ(Const::LanguageSheetNameList()[2].name, "LangChineseTraditionaldData");
    EXPECT_EQ(Const::LanguageSheetNameList()[7].className, "LanguageData");
    EXPECT_EQ(Const::BaseSheetNameList()[3].className, "BackgroundData");
}

}  // namespace

namespace {

TEST(Records, AvatarWordsComeFromTheCurrentLanguage) {
    engine::World world;
    // This is a reference, so the functions assigned below are the ones the avatar's text methods
    // call.
    auto& words = AvatarData::CurrentWords();
    words.gameWord = [](int id) { return id == 101 ? std::string("Sprout Girl") : std::string("?"); };
    words.interfaceWord = [](int id) {
        return id == 3001 ? std::string("Yours from {0} on") : std::string("Clear {0} stages");
    };
    AvatarData a;
    a.nameId = 101;
    a.value = 20;
    a.acquisitionCondition = static_cast<int>(AcquisitionCondition::Default);
    EXPECT_EQ(a.Name(), "Sprout Girl");
    EXPECT_EQ(a.AcquisitionConditionText(), "Yours from {0} on")
        << "the default avatar's word is not formatted";
    // With the same value of 20, this condition does fill in {0}, which the default one left as it
    // stood.
    a.acquisitionCondition = static_cast<int>(AcquisitionCondition::StageClear);
    EXPECT_EQ(a.AcquisitionConditionText(), "Clear 20 stages");
}

}  // namespace
