/*
 * Turns the JSON text of a sheet into records of a type chosen by name at run time. GetJsonArray
 * finds the parse function for the name and hands it to ParseRows, which JsonToArray also uses
 * when the type is known at compile time. ParseRows checks the shape of the text and calls the
 * function once per row, keeping the row order.
 */
#include "game/data/JsonHelper.h"

#include <map>

#include "game/data/Records.h"

namespace {

// A record type can be loaded by name only if it is listed here; KnowsType and GetJsonArray both
// consult this table.
const std::map<std::string, std::shared_ptr<SheetRecord> (*)(const SheetRow&)>& Parsers() {
    static const std::map<std::string, std::shared_ptr<SheetRecord> (*)(const SheetRow&)> table = {
        {"AvatarData", &JsonHelper::ParseRow<AvatarData>},
        {"StageData", &JsonHelper::ParseRow<StageData>},
        {"StageBlockData", &JsonHelper::ParseRow<StageBlockData>},
        {"BackgroundData", &JsonHelper::ParseRow<BackgroundData>},
        {"LanguageData", &JsonHelper::ParseRow<LanguageData>},
    };
    return table;
}

}  // namespace

bool JsonHelper::KnowsType(const std::string& typeName) { return Parsers().count(typeName) > 0; }

RecordList JsonHelper::GetJsonArray(const std::string& json, const std::string& typeName,
                                    const std::string& sheet) {
    auto it = Parsers().find(typeName);
    if (it == Parsers().end())
        throw SheetError("sheet " + sheet + ": unknown record type '" + typeName + "'");
    return ParseRows(json, sheet, it->second);
}

RecordList JsonHelper::ParseRows(const std::string& json, const std::string& sheet, RowParser parse) {
    // The rows are read as the member "array" of a wrapping object, as the sheet format defines.
    nlohmann::json wrapper;
    try {
        // The added text is 11 characters long, so a column that the parser reports on the first
        // line is 11 higher than in the sheet. Empty input leaves the member without a value and
        // fails here.
        wrapper = nlohmann::json::parse("{ \"array\": " + json + "}");
    } catch (const nlohmann::json::parse_error& e) {
        throw SheetError("sheet " + sheet + ": not a valid JSON array: " + e.what());
    }
    const auto& rows = wrapper["array"];
    if (!rows.is_array()) throw SheetError("sheet " + sheet + ": expected a JSON array of rows");
    RecordList out;
    out.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SheetRow row(rows[i], sheet, i);
        if (!rows[i].is_object()) row.Fail(nullptr, "a row must be a JSON object, got " + rows[i].dump());
        out.push_back(parse(row));
    }
    return out;
}
