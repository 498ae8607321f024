#pragma once
// The small comma-separated table "Datas/Language" (id, English, Chinese) that the
// publisher-facing panels read, loaded once at start-up.
#include <map>
#include <string>

#include "util/ExcelToolSingleton.h"

struct Language {
    std::string ID;
    std::string EN;
    std::string CN;
};

class DataManager : public ExcelTool::Singleton<DataManager> {
public:
    std::map<std::string, Language> LanguageDict;

    // Reads the table line by line; an empty line or the end of the text ends it. A line with
    // fewer than three fields or an id already read is skipped with an error line naming it.
    void LoadAllDatas();
    // The entry, or null for an unknown id.
    const Language* Get_LanguageById(const std::string& id) const;
};
