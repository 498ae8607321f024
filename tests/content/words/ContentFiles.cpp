/*
 * Locates, reads and parses the content sources that the tests check. Paths are built under
 * RADISH_CONTENT_DIR, ReadText loads the raw bytes, and LoadSheet and Words turn a sheet into JSON
 * and then into an id-to-word map. An unreadable file or broken JSON throws, while Placeholders
 * and ReadLanguageTable report malformed text through an argument the caller supplies and still
 * return what they have gathered.
 */
#include "tests/content/words/ContentFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content_test {

namespace fs = std::filesystem;

fs::path SheetsDir() { return fs::path(RADISH_CONTENT_DIR) / "sheets"; }
fs::path LanguageTablePath() { return fs::path(RADISH_CONTENT_DIR) / "Datas" / "Language.csv"; }

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

nlohmann::json LoadSheet(const std::string& name) {
    fs::path file = SheetsDir() / (name + ".json");
    try {
        // The third argument makes a syntax error throw, so the catch below can add the path; the
        // fourth makes the parser skip comments.
        return nlohmann::json::parse(ReadText(file), nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

std::map<int, std::string> Words(const std::string& sheet) {
    std::map<int, std::string> words;
    // The object test comes first because value() throws on anything else. A missing id or word
    // becomes null, fails its type test and the row is skipped; emplace keeps the first word if an
    // id repeats.
    for (const auto& row : LoadSheet(sheet))
        if (row.is_object() && row.value("id", nlohmann::json()).is_number_integer() &&
            row.value("word", nlohmann::json()).is_string())
            words.emplace(row["id"].get<int>(), row["word"].get<std::string>());
    return words;
}

std::set<int> Placeholders(const std::string& word, std::string* error) {
    std::set<int> found;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '}') {
            *error = "a '}' at byte " + std::to_string(i) + " closes no argument";
            return found;
        }
        if (word[i] != '{') continue;
        size_t end = word.find('}', i);
        // Without a closing brace this stays empty and takes the same error path as "{}".
        std::string inside = end == std::string::npos ? "" : word.substr(i + 1, end - i - 1);
        if (inside.empty() || inside.find_first_not_of("0123456789") != std::string::npos) {
            *error = "the '{' at byte " + std::to_string(i) + " starts no argument like {0}";
            return found;
        }
        found.insert(std::stoi(inside));
        // Resume after the closing brace, or it would be reported as a stray one: in "{0} of {1}"
        // i goes from 0 to 2, then on to 3.
        i = end;
    }
    return found;
}

std::vector<LanguageLine> ReadLanguageTable(const std::string& text, std::vector<std::string>* errors) {
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        errors->push_back("the file starts with a byte-order mark, which would join the first id");
    if (text.find('\r') != std::string::npos)
        errors->push_back("the file holds a carriage return; lines end with \\n only");
    std::vector<LanguageLine> lines;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool ended = false;
    while (std::getline(in, line)) {
        ++number;
        std::string where = "line " + std::to_string(number);
        // getline yields no extra line after a final \n, so an ordinary file end does not count as
        // an empty line.
        if (line.empty()) {
            ended = true;
            continue;
        }
        if (ended) {
            errors->push_back(where +
                              " comes after an empty line, which ends the table, so it is never read");
            continue;
        }
        std::vector<std::string> fields;
        size_t start = 0;
        // The push after the loop adds the text behind the last comma, so "A,a" gives 2 fields and
        // "B,b,c,d" gives 4; both are refused.
        for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
            fields.push_back(line.substr(start, comma - start));
        fields.push_back(line.substr(start));
        if (fields.size() != 3) {
            errors->push_back(where + " has " + std::to_string(fields.size()) +
                              " fields instead of ID,EN,CN (a comma inside a text?)");
            continue;
        }
        lines.push_back({fields[0], fields[1], fields[2]});
    }
    return lines;
}

// Callers rely on this order: entry 0 is the game words, entry 1 the interface words. The names go
// to LoadSheet, so they must match the file names without .json.
const std::vector<LanguageSheets>& WordSheetKinds() {
    static const std::vector<LanguageSheets> kinds = {
        {"game words",
         {"LangEnglishData", "LangJapanData", "LangChineseSimplifiedData", "LangChineseTraditionaldData"}},
        {"interface words",
         {"UILangEnglishData", "UILangJapanData", "UILangChineseSimplifiedData",
          "UILangChineseTraditionaldData"}},
    };
    return kinds;
}

}  // namespace content_test
