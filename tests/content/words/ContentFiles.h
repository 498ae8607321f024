#pragma once
// Reads the designers' sheet sources and the "Datas/Language" table the way the game sees them,
// for the content tests. Every failure names the file and the row.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace content_test {

std::filesystem::path SheetsDir();
std::filesystem::path LanguageTablePath();

std::string ReadText(const std::filesystem::path& file);
// The sheet <name>.json as parsed JSON (comments allowed, as in every content file).
nlohmann::json LoadSheet(const std::string& name);

// The id -> word table of a word sheet; ids are assumed unique (checked elsewhere).
std::map<int, std::string> Words(const std::string& sheet);

// The argument indices a word uses ("{0}", "{1}"); a brace that does not belong to a
// well-formed "{n}" is reported in `error`.
std::set<int> Placeholders(const std::string& word, std::string* error);

struct LanguageLine {
    std::string id, en, cn;
};

// The table as the game's loader reads it: lines up to the first empty one, split at ",".
// Problems a loader would silently swallow (a short or long line, a line after the end, a
// byte-order mark, a carriage return) go to `errors`.
std::vector<LanguageLine> ReadLanguageTable(const std::string& text, std::vector<std::string>* errors);

// The four languages of one kind of word sheet, English first.
struct LanguageSheets {
    const char* kind;
    std::vector<std::string> sheets;
};
const std::vector<LanguageSheets>& WordSheetKinds();

}  // namespace content_test
