/*
 * Checks the language table at three levels: the reader on small made-up texts, the real file line
 * by line, and its entries against what the game looks up. The line test works on the reader's
 * list and error reports, so it sees repeated ids and malformed lines. The lookup tests use
 * Table(), a map by id in which those are no longer visible, and so depend on the line test to
 * report them.
 */
#include <gtest/gtest.h>

#include "tests/content/words/ContentFiles.h"

using namespace content_test;

namespace {

// Drops the reader's errors, because EveryLineHasAUniqueIdAndTwoTexts reports them for the same
// file. If an id repeats, emplace keeps its first line.
std::map<std::string, LanguageLine> Table() {
    std::vector<std::string> errors;
    std::map<std::string, LanguageLine> table;
    for (auto& line : ReadLanguageTable(ReadText(LanguageTablePath()), &errors)) table.emplace(line.id, line);
    return table;
}

}  // namespace

TEST(ContentLanguageTable, ReaderReportsWhatTheGameWouldDropOrMisread) {
    struct Case {
        const char* text;
        size_t lines;
        size_t errors;
    };
    // Each case gives the text, the lines kept and the errors expected. A byte-order mark or
    // carriage return is reported once for the whole text and drops no line, hence 1, 1 and 2, 1.
    // The byte-order mark stands in a literal of its own because the A after it would be read as
    // one more hex digit of the escape.
    const Case cases[] = {
        {"A,a,甲\nB,b,乙\n", 2, 0},
        {"A,a,甲\nB,b,乙", 2, 0},      // no final line break
        {"A,a,甲\n\nB,b,乙\n", 1, 1},  // an empty line ends the table early
        {"A,a,甲\nB,b,c,乙\n", 1, 1},  // a comma inside a text
        {"A,a\n", 0, 1},               // a field short
        {"\xEF\xBB\xBF"
         "A,a,甲\n",
         1, 1},                          // byte-order mark glued to the first id
        {"A,a,甲\r\nB,b,乙\r\n", 2, 1},  // Windows line ends leave \r in every CN text
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        auto lines = ReadLanguageTable(c.text, &errors);
        EXPECT_EQ(lines.size(), c.lines) << c.text;
        EXPECT_EQ(errors.size(), c.errors) << c.text;
    }
}

TEST(ContentLanguageTable, EveryLineHasAUniqueIdAndTwoTexts) {
    std::vector<std::string> errors;
    auto lines = ReadLanguageTable(ReadText(LanguageTablePath()), &errors);
    // Added as non-fatal failures, so the lines that could be read are still checked below.
    for (const auto& e : errors) ADD_FAILURE() << LanguageTablePath() << ": " << e;
    ASSERT_FALSE(lines.empty());
    std::set<std::string> ids;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& l = lines[i];
        // The number is the position among the lines kept, which equals the line in the file as
        // long as the reader dropped none before it.
        std::string where = "line " + std::to_string(i + 1) + " (" + l.id + ")";
        EXPECT_TRUE(ids.insert(l.id).second) << where << " repeats its id";
        EXPECT_FALSE(l.id.empty() || l.id.find_first_of(" \t") != std::string::npos)
            << where << ": ids hold no spaces";
        EXPECT_FALSE(l.en.empty()) << where << " has no EN text";
        EXPECT_FALSE(l.cn.empty()) << where << " has no CN text";
        std::string enError, cnError;
        // Each text gets its own error string. Placeholders stops at the first bad brace, so after
        // an error the set may be incomplete and the comparison below may fail as well.
        std::set<int> en = Placeholders(l.en, &enError), cn = Placeholders(l.cn, &cnError);
        EXPECT_TRUE(enError.empty() && cnError.empty()) << where << ": " << enError << cnError;
        // Sets ignore order and repetition: "{0} of {1}" matches "{1}: {0}", but not "{0}".
        EXPECT_EQ(en, cn) << where << ": EN and CN use different arguments";
    }
}

// The keys the publisher panels and the video tip show; a missing one shows its bare key.
TEST(ContentLanguageTable, HoldsThePanelKeys) {
    auto table = Table();
    for (const char* key : {"ADError",
                            "Agreement_Title",
                            "Agreement_Body",
                            "Agreement_UserAgreement",
                            "Agreement_PrivacyPolicy",
                            "Agreement_ChildrenPrivacy",
                            "Agreement_Agree",
                            "Agreement_Disagree",
                            "Agreement_AgeRating",
                            "Quit_Title",
                            "Quit_Body",
                            "Quit_Agree",
                            "Quit_Exit",
                            "AgeTips_Title",
                            "AgeTips_8",
                            "AgeTips_12",
                            "AgeTips_16",
                            "AgeTips_18",
                            "AntiAddiction_Title",
                            "AntiAddiction_Body",
                            "AntiAddiction_Login"})
        EXPECT_TRUE(table.count(key)) << "no entry " << key;
}

// In the two Chinese languages every sheet word is replaced by its entry here (GIRL_<id> for
// game words, the bare id for interface words); a missing entry would show the key itself.
TEST(ContentLanguageTable, MirrorsEverySheetWordForTheChineseOverride) {
    auto table = Table();
    struct Kind {
        std::string prefix, english, simplified;
    };
    // The prefix goes before the sheet id: id 12 is looked up as GIRL_12 for a game word and as 12
    // for an interface word.
    const Kind kinds[] = {{"GIRL_", "LangEnglishData", "LangChineseSimplifiedData"},
                          {"", "UILangEnglishData", "UILangChineseSimplifiedData"}};
    for (const auto& k : kinds) {
        auto english = Words(k.english), simplified = Words(k.simplified);
        // Walks the English ids only; TheFourLanguagesOfEachKindHoldTheSameIds covers ids that
        // just the simplified sheet has.
        for (const auto& [id, word] : english) {
            std::string key = k.prefix + std::to_string(id);
            auto it = table.find(key);
            if (it == table.end()) {
                ADD_FAILURE() << "no entry " << key << " for " << k.english << " id " << id;
                continue;
            }
            EXPECT_EQ(it->second.en, word) << key << " EN differs from " << k.english;
            // For an id the simplified sheet lacks, operator[] yields an empty string, so any CN
            // text in the table then counts as a difference.
            EXPECT_EQ(it->second.cn, simplified[id]) << key << " CN differs from " << k.simplified;
        }
    }
}
