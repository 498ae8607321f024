/*
 * Checks the shape of the sheet sources and then the words in them, with the English sheet of each
 * kind as the reference. The first test establishes array, object and unique-id rules that the
 * others build on, since Words() silently skips unusable rows and keeps one word per id. The later
 * tests compare ids, inspect the written text, compare arguments between languages and look up the
 * interface ids the game needs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/content/words/ContentFiles.h"

using namespace content_test;

namespace {

// Joins the ids for a failure message in ascending order, so {7, 3} prints as "3, 7".
std::string Ids(const std::set<int>& ids) {
    std::string s;
    for (int id : ids) s += (s.empty() ? "" : ", ") + std::to_string(id);
    return s;
}

// A std::set is sorted, which set_difference requires of both its inputs.
std::set<int> IdSet(const std::map<int, std::string>& words) {
    std::set<int> ids;
    for (const auto& [id, word] : words) ids.insert(id);
    return ids;
}

}  // namespace

// Every sheet source, the stage sheets included, is what the record parser expects.
TEST(ContentSheets, EverySheetIsAnArrayOfObjectsWithUniqueIds) {
    // Counted so that a folder without any .json file fails instead of passing with nothing
    // checked.
    int sheets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SheetsDir())) {
        // The folder also holds other files, such as DownloadDate.txt.
        if (entry.path().extension() != ".json") continue;
        ++sheets;
        std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        nlohmann::json rows = LoadSheet(name);
        ASSERT_TRUE(rows.is_array()) << "a sheet is a JSON array of rows";
        // Maps each id to the index of the first row that has it.
        std::map<int, size_t> seen;
        for (size_t i = 0; i < rows.size(); ++i) {
            std::string where = "row " + std::to_string(i + 1);
            ASSERT_TRUE(rows[i].is_object()) << where << " is not an object";
            ASSERT_TRUE(rows[i].contains("id") && rows[i]["id"].is_number_integer())
                << where << " has no whole-number id";
            // On a repeat, emplace inserts nothing and returns the earlier entry: ids 5, 6, 5 give
            // "row 3 repeats id 5 of row 1".
            auto [it, fresh] = seen.emplace(rows[i]["id"].get<int>(), i);
            EXPECT_TRUE(fresh) << where << " repeats id " << it->first << " of row " << it->second + 1;
        }
    }
    EXPECT_GT(sheets, 0) << "no sheet sources in " << SheetsDir();
}

TEST(ContentWords, TheFourLanguagesOfEachKindHoldTheSameIds) {
    for (const auto& kind : WordSheetKinds()) {
        std::set<int> reference = IdSet(Words(kind.sheets[0]));
        EXPECT_FALSE(reference.empty()) << kind.sheets[0] << " holds no words";
        for (const auto& sheet : kind.sheets) {
            std::set<int> ids = IdSet(Words(sheet)), missing, extra;
            // What the reference has and this sheet lacks; the second call swaps the inputs. With
            // reference {1, 2, 3} and ids {1, 3, 4}, missing is {2} and extra is {4}.
            std::set_difference(reference.begin(), reference.end(), ids.begin(), ids.end(),
                                std::inserter(missing, missing.end()));
            std::set_difference(ids.begin(), ids.end(), reference.begin(), reference.end(),
                                std::inserter(extra, extra.end()));
            EXPECT_TRUE(missing.empty())
                << sheet << " lacks ids " << Ids(missing) << " of " << kind.sheets[0];
            EXPECT_TRUE(extra.empty())
                << sheet << " has ids " << Ids(extra) << " that " << kind.sheets[0] << " lacks";
        }
    }
}

// A blank word shows nothing; a real line break or stray space breaks layout; rows without a
// text word are dropped by Words(), so they are caught here.
TEST(ContentWords, EveryRowHoldsAWrittenWord) {
    for (const auto& kind : WordSheetKinds())
        for (const auto& sheet : kind.sheets) {
            nlohmann::json rows = LoadSheet(sheet);
            for (size_t i = 0; i < rows.size(); ++i) {
                std::string where = sheet + " row " + std::to_string(i + 1);
                // value() returns a temporary, which the const reference keeps alive for the loop
                // body. A row without a word gives null and fails the next check.
                const auto& word = rows[i].value("word", nlohmann::json());
                ASSERT_TRUE(word.is_string()) << where << " has no text word";
                std::string w = word.get<std::string>();
                // npos comes back both for an empty word and for one of spaces and tabs only.
                EXPECT_NE(w.find_first_not_of(" \t"), std::string::npos) << where << " is empty";
                // This sees the parsed text, where the JSON escape \n is already a real line
                // break. A word that holds a backslash followed by the letter n passes.
                EXPECT_EQ(w.find_first_of("\n\r\t"), std::string::npos)
                    << where << ": write a line break as \\n";
                // front() and back() need a non-empty string, and an empty word has already been
                // reported above.
                EXPECT_FALSE(!w.empty() && (w.front() == ' ' || w.back() == ' '))
                    << where << " has a space at an end";
            }
        }
}

// A translation that drops or adds an argument shows a raw "{0}" or loses the number.
TEST(ContentWords, TranslationsUseTheSameArguments) {
    for (const auto& kind : WordSheetKinds()) {
        std::map<int, std::string> reference = Words(kind.sheets[0]);
        for (const auto& sheet : kind.sheets) {
            for (const auto& [id, word] : Words(sheet)) {
                // Fresh for each word, because Placeholders sets the string on an error but never
                // clears it.
                std::string error;
                std::set<int> args = Placeholders(word, &error);
                EXPECT_TRUE(error.empty()) << sheet << " id " << id << ": " << error;
                // An id English lacks has nothing to compare with, and the id test above reports
                // it. The brace check has already run by then.
                if (!reference.count(id)) continue;
                std::string refError;
                // refError goes unread because the English sheet is itself in kind.sheets, so its
                // own pass reports bad braces. Only the set of indices counts: if English uses
                // {0}, a translation without it fails.
                EXPECT_EQ(args, Placeholders(reference.at(id), &refError))
                    << sheet << " id " << id << " \"" << word << "\" against \"" << reference.at(id) << "\"";
            }
        }
    }
}

// The ids the game itself asks for: the time units and the acquisition texts (3000 + the
// condition). Default's text is shown unformatted; the stage and day texts carry the count.
TEST(ContentWords, InterfaceWordsTheGameLooksUpExist) {
    struct Case {
        int id;
        std::set<int> args;
    };
    // The 3000 range follows the avatar conditions: 3002 is stage clear (2), 3003 play days (3)
    // and 3099 not available (99). An empty set means the word may use no argument at all.
    const Case cases[] = {{1, {}},     {2, {}},     {3, {}},    {4, {}},   {3001, {}},
                          {3002, {0}}, {3003, {0}}, {3004, {}}, {3099, {}}};
    for (const auto& sheet : WordSheetKinds()[1].sheets) {
        std::map<int, std::string> words = Words(sheet);
        for (const auto& c : cases) {
            SCOPED_TRACE(sheet + " id " + std::to_string(c.id));
            // Stops before words[c.id] below could insert an empty word for a missing id, which
            // would pass wherever no argument is expected.
            ASSERT_TRUE(words.count(c.id));
            std::string error;
            EXPECT_EQ(Placeholders(words[c.id], &error), c.args) << words[c.id];
        }
    }
}
