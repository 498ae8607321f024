/*
 * Turns the text of a comma-separated resource into a map from id to its English and Chinese texts
 * and answers lookups by id. The load has to run before the first lookup, since until then the map
 * is empty. A faulty row is logged and left out, so it does not cost the rows after it.
 */
#include "game/data/DataManager.h"

#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

// The comma-separated fields of a line, an empty one at its end included ("ID,EN," has three).
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t comma = line.find(','); comma != std::string::npos; comma = line.find(',', start)) {
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    // For a line that ends in a comma, start equals the line's length here and substr gives the
    // empty last field.
    fields.push_back(line.substr(start));
    return fields;
}

}  // namespace

void DataManager::LoadAllDatas() {
    auto table = engine::Resources::Load<engine::TextAsset>("Datas/Language");
    if (!table) {
        engine::Log::Error("DataManager: no resource Datas/Language");
        return;
    }
    std::istringstream in(table->text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // With CRLF line ends getline leaves the carriage return, which would join the last field
        // and keep a blank line from ending the table.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) break;
        std::vector<std::string> fields = SplitFields(line);
        if (fields.size() < 3) {
            engine::Log::Error("Datas/Language line " + std::to_string(lineNumber) +
                               ": needs id, EN and CN: " + line);
            continue;
        }
        // The first row of an id wins.
        if (LanguageDict.count(fields[0])) {
            engine::Log::Error("Datas/Language line " + std::to_string(lineNumber) + ": id " + fields[0] +
                               " already used");
            continue;
        }
        LanguageDict[fields[0]] = {fields[0], fields[1], fields[2]};
    }
}

const Language* DataManager::Get_LanguageById(const std::string& id) const {
    auto it = LanguageDict.find(id);
    return it == LanguageDict.end() ? nullptr : &it->second;
}
