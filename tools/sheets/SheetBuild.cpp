/*
 * Checks a folder of JSON sheets and writes each as an encrypted text resource. EncryptFolder
 * drives it: it gathers the stage block ids, runs CheckSheet on one sheet after another while
 * keeping the texts in memory, then makes the checks that span several sheets, and only then
 * encrypts and writes. CheckSheet finds the record type from the sheet's name, parses the rows as
 * that type and tests them one by one. Problems found here are thrown as SheetError, which stops
 * the run at the first one.
 */
#include "tools/sheets/SheetBuild.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Resources.h"
#include "engine/host/AtomicFile.h"
#include "engine/host/Crypto.h"
#include "game/data/Const.h"
#include "game/data/JsonHelper.h"
#include "game/data/Records.h"
#include "game/data/StageBlockRules.h"

namespace fs = std::filesystem;

namespace sheets {
namespace {

const std::string kDownloadDate = "DownloadDate";

// Looks through the base sheets, then the language sheets. An empty result means the name is in
// neither list, which CheckSheet turns into an error.
std::string RecordTypeOf(const std::string& sheet) {
    for (const auto* list : {&Const::BaseSheetNameList(), &Const::LanguageSheetNameList()})
        for (const auto& s : *list)
            if (s.name == sheet) return s.className;
    return "";
}

// Tries the record types in turn. A type without a line here gives 0 for each of its rows, and
// CheckSheet would then reject the second row as a duplicate, so a new record type needs its own
// line.
int IdOf(const SheetRecord& r) {
    if (auto* a = dynamic_cast<const AvatarData*>(&r)) return a->id;
    if (auto* s = dynamic_cast<const StageData*>(&r)) return s->id;
    if (auto* b = dynamic_cast<const StageBlockData*>(&r)) return b->id;
    if (auto* g = dynamic_cast<const BackgroundData*>(&r)) return g->id;
    if (auto* l = dynamic_cast<const LanguageData*>(&r)) return l->id;
    return 0;
}

// Rows are counted from 1 in messages: index 0 reads as "row 1".
std::string RowText(const std::string& sheet, size_t row, const char* field) {
    return "sheet " + sheet + ", row " + std::to_string(row + 1) + ", field " + field;
}

// An empty `known` means there is nothing to compare with, as in a folder without stage blocks, so
// the ids pass unchecked.
void CheckIds(const std::vector<int>& ids, const std::vector<int>& known, const std::string& where) {
    if (known.empty()) return;
    for (int id : ids)
        if (std::find(known.begin(), known.end(), id) == known.end())
            throw SheetError(where + ": no stage block with id " + std::to_string(id));
}

// A sheet that is not in the folder counts as one without rows, so the checks across sheets also
// run on a partial folder.
template <class T>
std::vector<std::shared_ptr<T>> Rows(const fs::path& dir, const std::string& sheet) {
    fs::path file = dir / (sheet + ".json");
    if (!fs::exists(file)) return {};
    return JsonHelper::JsonToArray<T>(engine::Resources::ReadFile(file), sheet);
}

std::vector<int> BlockIds(const fs::path& dir) {
    std::vector<int> ids;
    for (auto& b : Rows<StageBlockData>(dir, Const::StageBlockDataSheet)) ids.push_back(b->id);
    return ids;
}

// A background row's pictures are resources of the content folder the sheets folder lies in.
void CheckPictures(const fs::path& sourceDir) {
    // For content/Sheets this is content, and a picture path in a row is taken relative to it,
    // without its extension.
    const fs::path content = sourceDir.parent_path();
    auto rows = Rows<BackgroundData>(sourceDir, Const::BackgroundDataSheet);
    for (size_t i = 0; i < rows.size(); ++i)
        for (const auto& [field, path] : rows[i]->Pictures())
            if (!fs::exists(content / (path + ".svg")) && !fs::exists(content / (path + ".png")))
                throw SheetError(RowText(Const::BackgroundDataSheet, i, field) + ": no picture " + path +
                                 " (.svg or .png) in " + content.string());
}

}  // namespace

void CheckSheet(const std::string& sheet, const std::string& json, const std::vector<int>& knownBlockIds) {
    std::string type = RecordTypeOf(sheet);
    if (type.empty()) throw SheetError("sheet " + sheet + ": not a sheet the game knows (see Const)");
    RecordList rows = JsonHelper::GetJsonArray(json, type, sheet);
    std::map<int, size_t> seen;
    for (size_t i = 0; i < rows.size(); ++i) {
        int id = IdOf(*rows[i]);
        // emplace leaves the first entry in place when the id is taken, so `it` still points at
        // the earlier row. With ids 4, 7, 4 the message names row 3 and says row 1 has the id.
        if (auto [it, fresh] = seen.emplace(id, i); !fresh)
            throw SheetError(RowText(sheet, i, "id") + ": id " + std::to_string(id) +
                             " is already used by row " + std::to_string(it->second + 1));
        // An id list that does not parse is reported at its row and field.
        auto idList = [&](const char* field, auto parse) {
            try {
                return parse();
            } catch (const SheetError& e) {
                throw SheetError(RowText(sheet, i, field) + ": " + e.what());
            }
        };
        if (auto* stage = dynamic_cast<const StageData*>(rows[i].get())) {
            // An explicit block list takes precedence: blockCount is looked at only when the list
            // is empty.
            if (!stage->stageBlockIds.empty())
                CheckIds(idList("stageBlockIds", [&] { return stage->StageBlockIdList(); }), knownBlockIds,
                         RowText(sheet, i, "stageBlockIds"));
            else if (stage->blockCount <= 0)
                throw SheetError(RowText(sheet, i, "blockCount") +
                                 ": a row needs stageBlockIds or a positive blockCount");
        }
        if (auto* block = dynamic_cast<const StageBlockData*>(rows[i].get())) {
            CheckIds(idList("whiteList", [&] { return block->WhiteList(); }), knownBlockIds,
                     RowText(sheet, i, "whiteList"));
            if (block->ratio < 0)
                throw SheetError(RowText(sheet, i, "ratio") +
                                 ": a weight cannot be negative (0 is never drawn)");
        }
    }
}

void EncryptFolder(const fs::path& sourceDir, const fs::path& outputDir, const std::string& key) {
    if (!fs::is_directory(sourceDir)) throw SheetError(sourceDir.string() + ": no such folder of sheets");
    // Collected before the loop because a directory is listed in no fixed order, and StageData may
    // come up before StageBlockData, whose ids it is checked against.
    std::vector<int> blockIds = BlockIds(sourceDir);
    std::vector<std::pair<std::string, std::string>> outputs;  // all checked before anything is written
    for (auto& entry : fs::directory_iterator(sourceDir)) {
        fs::path file = entry.path();
        std::string name = file.stem().string();
        if (file.extension() == ".json") {
            std::string text = engine::Resources::ReadFile(file);
            CheckSheet(name, text, blockIds);
            outputs.emplace_back(name, text);
        } else if (name == kDownloadDate && file.extension() == ".txt") {
            std::string text = engine::Resources::ReadFile(file);
            // Drops the line breaks at the end: for "abc\r\n" the last other character is at 2, so
            // erasing starts at 3. If there is no other character, npos + 1 wraps to 0 and the
            // text becomes empty.
            text.erase(text.find_last_not_of("\r\n") + 1);
            if (text.find('\n') != std::string::npos)
                throw SheetError(file.string() + ": one line of text expected");
            outputs.emplace_back(name, text);
        }
    }
    // These checks read the sheets again as typed rows. They must stay ahead of the write loop, or
    // a bad stage or picture would leave new files behind.
    CheckPictures(sourceDir);
    if (fs::exists(sourceDir / (Const::StageDataSheet + ".json")))
        StageBlockRules::CheckEveryStage(Rows<StageData>(sourceDir, Const::StageDataSheet),
                                         Rows<StageBlockData>(sourceDir, Const::StageBlockDataSheet));
    // Sorting by name makes the order of writing independent of the directory listing.
    std::sort(outputs.begin(), outputs.end());
    for (auto& [name, text] : outputs)
        engine::WriteFileAtomic(outputDir / (name + ".txt"), engine::Crypto::Encrypt(text, key));
}

// Needs the key that was given to EncryptFolder. The result is the text as it was encrypted, so
// DownloadDate comes back without its final line break.
std::string Decrypt(const fs::path& file, const std::string& key) {
    return engine::Crypto::Decrypt(engine::Resources::ReadFile(file), key);
}

}  // namespace sheets
