#pragma once
// Loads each sheet the first time it is asked for ("Data/<Sheet>", encrypted JSON), keeps the
// parsed rows for the run and hands out new lists of the shared rows. One instance lives on the
// persistent service object.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/JsonHelper.h"
#include "util/SceneSingleton.h"

class SpreadsheetDataManager : public SceneSingleton<SpreadsheetDataManager> {
public:
    std::map<std::string, RecordList> dataDictionary;
    std::string downloadDate;

    void Awake() override;

    // The rows of a sheet, in sheet order, as a new list; loads the sheet on first use.
    // Throws SheetError (or engine::CryptoError) when the sheet is missing or broken.
    template <class T>
    std::vector<std::shared_ptr<T>> GetBaseDataList(const std::string& worksheetName) {
        if (!ExistsDataList(worksheetName)) LoadAndCache<T>(worksheetName);
        std::vector<std::shared_ptr<T>> out;
        const RecordList& rows = dataDictionary.at(worksheetName);
        out.reserve(rows.size());
        for (auto& r : rows) {
            auto typed = std::dynamic_pointer_cast<T>(r);
            if (!typed) throw SheetError("sheet " + worksheetName + " was loaded with another record type");
            out.push_back(std::move(typed));
        }
        return out;
    }

    bool ExistsDataList(const std::string& worksheetName) const {
        return dataDictionary.count(worksheetName) > 0;
    }

    template <class T>
    bool LoadAndCache(const std::string& worksheetName) {
        auto rows = JsonHelper::JsonToArray<T>(LoadData(worksheetName), worksheetName);
        dataDictionary[worksheetName] = RecordList(rows.begin(), rows.end());
        return ExistsDataList(worksheetName);
    }

    // The decrypted text of the resource "Data/<assetName>".
    static std::string LoadData(const std::string& assetName);

    const std::string& DownloadDateString() const { return downloadDate; }
};
