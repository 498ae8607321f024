/*
 * Describes the save data in a directory as text: both copies of the save record, the one the game
 * would take, and the settings. Report first points the host at the directory, because the backup
 * is read through PlayerPrefs while the storage files are opened by path. Both copies are gathered
 * before the choice is printed, since it needs both records. Failures to read or decode one part
 * become text in that part, so the others still appear.
 */
#include "game/data/SaveReport.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/FileRead.h"
#include "engine/host/Crypto.h"
#include "engine/host/Host.h"
#include "engine/host/PlayerPrefs.h"
#include "game/data/Const.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameDataXml.h"
#include "game/data/MelvraStorageManager.h"

namespace {

using DataSet = MelvraStorageManager::DataSet;

// `record` decides how a copy is treated: Print shows `problem` only when there is no record, and
// Chosen hands the record to ChooseCopy as it is.
struct Copy {
    std::string label;  // "Main copy (storage file ..., entry ...)"
    std::optional<GameData> record;
    std::string xml;      // indented, when the copy reads
    std::string problem;  // "missing", "damaged: ...", "cannot be decrypted: ..."
};

std::filesystem::path StoragePath(const std::filesystem::path& dir, MelvraStorageFilename file) {
    return dir / (MelvraStorageFilenameName(file) + MelvraStorageManager::FileExtension);
}

// The file's text, or nullopt when there is no such file; throws when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    return engine::ReadFileLimited(path, engine::kMaxSavedFileBytes);
}

// The file holds {"target": [...]}; bad JSON or a missing target throws, and both callers turn
// that into "damaged".
std::vector<DataSet> ReadEntries(const std::string& text) {
    return nlohmann::json::parse(text).get<Serialization<DataSet>>().ToList();
}

// Stores decoding errors in `problem` instead of passing them on. The CryptoError handler stands
// before the general one, so a failed decryption keeps its own wording.
void Decode(Copy& copy, const std::string& stored) {
    try {
        std::string xml = GameDataManager::DecryptGameDataString(stored);
        copy.record = GameDataXml::FromXml(xml);
        copy.xml = GameDataXml::Indented(xml);
    } catch (const engine::CryptoError& e) {
        copy.problem = std::string("cannot be decrypted: ") + e.what();
    } catch (const std::exception& e) {
        copy.problem = std::string("damaged: ") + e.what();
    }
}

Copy MainCopy(const std::filesystem::path& dir) {
    auto path = StoragePath(dir, MelvraStorageFilename::Main_Data);
    Copy copy{"Main copy (entry \"" + Const::GameDataTag + "\" of storage file " + path.string() + ")"};
    try {
        auto text = ReadFile(path);
        std::optional<DataSet> entry;
        // The first entry with the tag is taken, and later ones with the same tag are ignored.
        if (text)
            for (const DataSet& set : ReadEntries(*text))
                if (set.tag == Const::GameDataTag && !entry) entry = set;
        // An empty `text` means no file, which is told apart from a file without the entry.
        if (!entry) {
            copy.problem = text ? "missing (the file has no such entry)" : "missing";
            return copy;
        }
        // Load runs outside Decode's try block, so an exception from it is reported by the handler
        // below.
        Decode(copy, entry->Load<std::string>());
    } catch (const std::exception& e) {
        copy.problem = std::string("damaged: ") + e.what();
    }
    return copy;
}

Copy BackupCopy(const std::filesystem::path& dir, bool dirExists) {
    std::string key = MelvraStorageManager::BackupKey(MelvraStorageFilename::Main_Data, Const::GameDataTag);
    Copy copy{"Backup copy (preference \"" + key + "\" in " + (dir / "prefs.json").string() + ")"};
    // Report leaves the host's directory unchanged when `dir` does not exist, so reading
    // preferences here would show those of another directory.
    if (!dirExists) {
        copy.problem = "missing";
        return copy;
    }
    try {
        // The preferences treat a damaged file as empty; say so rather than call the copy missing.
        if (auto text = ReadFile(engine::PlayerPrefs::FilePath())) {
            auto parsed = nlohmann::json::parse(*text);
            // Text such as [1] is valid JSON but holds no keys; throwing sends it to the same
            // handler as a parse error.
            if (!parsed.is_object()) throw std::runtime_error("the preferences file holds no object");
        }
    } catch (const std::exception& e) {
        copy.problem = std::string("damaged: ") + e.what();
        return copy;
    }
    if (!engine::PlayerPrefs::HasKey(key)) {
        copy.problem = "missing";
        return copy;
    }
    Decode(copy, engine::PlayerPrefs::GetString(key, ""));
    return copy;
}

void Print(std::ostream& out, const Copy& copy) {
    out << copy.label << ": ";
    if (!copy.record) {
        out << copy.problem << "\n";
        return;
    }
    out << "stage " << copy.record->stage << "\n" << copy.xml;
}

// The copy the game takes, by the rule of GameDataManager's load.
std::string Chosen(const Copy& main, const Copy& backup) {
    switch (GameDataManager::ChooseCopy(main.record, backup.record)) {
        case GameDataManager::Pick::Main:
            return "the main copy";
        case GameDataManager::Pick::Backup:
            return "the backup copy";
        case GameDataManager::Pick::New:
            break;
    }
    return "a new record";
}

void PrintSettings(std::ostream& out, const std::filesystem::path& dir) {
    auto path = StoragePath(dir, MelvraStorageFilename::Settings_Data);
    out << "Settings (storage file " << path.string() << "): ";
    try {
        auto text = ReadFile(path);
        if (!text) {
            out << "missing (every setting takes its default)\n";
            return;
        }
        // The ordered type lists the settings in file order; the plain one would sort them by tag.
        nlohmann::ordered_json entries = nlohmann::ordered_json::object();
        for (const DataSet& set : ReadEntries(*text)) {
            nlohmann::ordered_json value;
            try {
                auto data = nlohmann::ordered_json::parse(set.data);
                // A single value is shown bare: {"target": [5]} prints 5, while {"target": [1, 2]}
                // prints the list. Without a target, at() throws and the raw text is shown.
                value = data.at("target").size() == 1 ? data["target"][0] : data["target"];
            } catch (const nlohmann::json::exception&) {
                value = set.data;  // not a stored value: shown as it is
            }
            entries[set.tag] = value;
        }
        out << "\n" << entries.dump(2) << "\n";
    } catch (const std::exception& e) {
        out << "damaged (every setting takes its default): " << e.what() << "\n";
    }
}

}  // namespace

std::string SaveReport::Report(const std::filesystem::path& dataDir) {
    std::error_code ec;
    bool dirExists = std::filesystem::is_directory(dataDir, ec);
    if (dirExists) {
        // The directory is set first so that the reload takes the preferences from it, and both
        // steps come before BackupCopy reads them.
        engine::Host::SetDataDirectory(dataDir);
        engine::PlayerPrefs::Reload();
    }
    std::ostringstream out;
    out << "Data directory " << dataDir.string() << (dirExists ? "" : " (does not exist)") << "\n";
    Copy main = MainCopy(dataDir);
    Copy backup = BackupCopy(dataDir, dirExists);
    Print(out, main);
    Print(out, backup);
    out << "The game loads " << Chosen(main, backup) << "\n";
    PrintSettings(out, dataDir);
    return out.str();
}
