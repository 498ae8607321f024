/*
 * Supplies the lists of data sheets, each entry pairing a sheet constant with a data name. The
 * base sheets have a name each, while the language sheets all share one.
 */
#include "game/data/Const.h"

const std::vector<Const::SheetData>& Const::BaseSheetNameList() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<SheetData> list = {
        SheetData(AvatarDataSheet, "AvatarData"), SheetData(StageDataSheet, "StageData"),
        SheetData(StageBlockDataSheet, "StageBlockData"), SheetData(BackgroundDataSheet, "BackgroundData")};
    return list;
}

const std::vector<Const::SheetData>& Const::LanguageSheetNameList() {
    // Four Lang sheets come first, then the four UILang sheets in the same language order.
    static const std::vector<SheetData> list = {
        SheetData(LangJapanDataSheet, "LanguageData"),
        SheetData(LangEnglishDataSheet, "LanguageData"),
        SheetData(LangChineseTraditionaldDataSheet, "LanguageData"),
        SheetData(LangChineseSimplifiedDataSheet, "LanguageData"),
        SheetData(UILangJapanDataSheet, "LanguageData"),
        SheetData(UILangEnglishDataSheet, "LanguageData"),
        SheetData(UILangChineseTraditionaldDataSheet, "LanguageData"),
        SheetData(UILangChineseSimplifiedDataSheet, "LanguageData"),
    };
    return list;
}
