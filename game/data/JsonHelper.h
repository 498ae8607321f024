#pragma once
// Parses a sheet's JSON array into records, by record type name (a table from name to parse
// function stands in for run-time type look-up).
#include <memory>
#include <string>
#include <vector>

#include "game/data/SheetRecord.h"

using RecordList = std::vector<std::shared_ptr<SheetRecord>>;

class JsonHelper {
public:
    // Throws SheetError for an unknown type name, text that is not a JSON array of objects, or a
    // field of the wrong kind; `sheet` names the sheet in the message.
    static RecordList GetJsonArray(const std::string& json, const std::string& typeName,
                                   const std::string& sheet = "");
    static bool KnowsType(const std::string& typeName);

    template <class T>
    static std::vector<std::shared_ptr<T>> JsonToArray(const std::string& json,
                                                       const std::string& sheet = "") {
        std::vector<std::shared_ptr<T>> out;
        for (auto& r : ParseRows(json, sheet, &ParseRow<T>)) out.push_back(std::static_pointer_cast<T>(r));
        return out;
    }

    template <class T>
    static std::shared_ptr<SheetRecord> ParseRow(const SheetRow& row) {
        return std::make_shared<T>(T::FromRow(row));
    }

private:
    using RowParser = std::shared_ptr<SheetRecord> (*)(const SheetRow&);
    static RecordList ParseRows(const std::string& json, const std::string& sheet, RowParser parse);
};
