/*
 * Keeps tagged values in JSON files, with a list of entries in memory for each file. Reads and
 * writes both go through GetDataSetList, which loads a file on first access and afterwards returns
 * the cached list. A write changes that list and passes it to SaveList, which replaces the whole
 * file. Backups bypass this path and live in the preferences, and the raw text functions bypass
 * the cached lists. Disk-full errors become alerts only when a caller hands the caught exception
 * to IsDiskFull.
 */
#include "game/data/MelvraStorageManager.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <system_error>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/AtomicFile.h"
#include "engine/host/Host.h"
#include "engine/host/PlayerPrefs.h"

namespace {

// The handler is a function-level static rather than part of a world, so it stays installed when
// the world changes.
MelvraStorageManager::AlertHandler& Alert() {
    static MelvraStorageManager::AlertHandler handler;
    return handler;
}

// The entries read from each file, by file member name, owned by the world: a new world reads
// the files afresh.
struct StorageCache : engine::WorldSystem {
    // References to map elements stay valid when other files are added, so a list returned by
    // GetDataSetList can be used until Reset() or the end of its world.
    std::map<std::string, std::vector<MelvraStorageManager::DataSet>> files;
};

std::map<std::string, std::vector<MelvraStorageManager::DataSet>>& LoadedFiles() {
    return engine::World::Current().System<StorageCache>().files;
}

}  // namespace

std::filesystem::path MelvraStorageManager::ToPath(MelvraStorageFilename filename) {
    return engine::Host::DataDirectory() / (MelvraStorageFilenameName(filename) + FileExtension);
}

std::string MelvraStorageManager::Describe(MelvraStorageFilename filename, const std::string& tag) {
    return "storage entry \"" + tag + "\" of " + ToPath(filename).string();
}

void MelvraStorageManager::WarnDefault(const std::exception& error) {
    engine::Log::Warning(std::string("Setting takes its default: ") + error.what());
}

bool MelvraStorageManager::Exists(MelvraStorageFilename filename) {
    // With an error code argument the check does not throw; a failed lookup counts as no file.
    std::error_code ec;
    return std::filesystem::is_regular_file(ToPath(filename), ec);
}

bool MelvraStorageManager::Exists(MelvraStorageFilename filename, const std::string& tag) {
    return LoadDataSet(filename, tag).has_value();
}

// Returns a copy, so later changes to the cached list do not affect what the caller holds.
std::optional<MelvraStorageManager::DataSet> MelvraStorageManager::LoadDataSet(MelvraStorageFilename filename,
                                                                               const std::string& tag) {
    const auto& list = GetDataSetList(filename);
    auto it = std::find_if(list.begin(), list.end(), [&](const DataSet& set) { return set.tag == tag; });
    if (it == list.end()) return std::nullopt;
    return *it;
}

std::vector<MelvraStorageManager::DataSet>& MelvraStorageManager::GetDataSetList(
    MelvraStorageFilename filename) {
    const std::string& name = MelvraStorageFilenameName(filename);
    auto& files = LoadedFiles();
    // A cached list, even an empty one, ends the call here, so a missing file is not looked for
    // again on each access.
    if (auto it = files.find(name); it != files.end()) return it->second;
    try {
        auto list = Exists(filename) ? LoadList(filename) : std::vector<DataSet>{};
        return files[name] = std::move(list);
    } catch (const std::exception& e) {
        // The empty list stays cached, so the next write replaces the broken file: a copy of it
        // is kept first.
        engine::KeepDamagedCopy(ToPath(filename));
        // The empty list is stored before the rethrow below. The next access therefore finds it in
        // the cache and succeeds, instead of meeting the same error again.
        auto& list = files[name];
        list.clear();
        if (filename != MelvraStorageFilename::Settings_Data) throw;
        engine::Log::Warning(std::string("Settings take their defaults: ") + e.what());
        return list;
    }
}

std::vector<MelvraStorageManager::DataSet> MelvraStorageManager::LoadList(MelvraStorageFilename filename) {
    auto path = ToPath(filename);
    std::string text = LoadJson(path);
    try {
        // Missing or mistyped members raise exceptions of the same JSON family as syntax errors,
        // so an entry without "data" is reported as a broken file too.
        return nlohmann::json::parse(text).get<Serialization<DataSet>>().ToList();
    } catch (const nlohmann::json::exception& e) {
        throw MelvraStorageError("storage file " + path.string() + " is broken: " + e.what());
    }
}

std::string MelvraStorageManager::LoadJson(const std::filesystem::path& file) {
    try {
        return engine::ReadFileLimited(file, engine::kMaxSavedFileBytes);
    } catch (const engine::FileReadError& e) {
        throw MelvraStorageError(std::string("storage file ") + e.what());
    }
}

void MelvraStorageManager::SaveList(MelvraStorageFilename filename, const std::vector<DataSet>& list) {
    std::string text;
    try {
        // The text is built completely before the file is touched. dump() throws for strings that
        // are not valid UTF-8, and in that case the previous file remains as it was.
        text = nlohmann::ordered_json(Serialization<DataSet>(list)).dump();
    } catch (const nlohmann::json::exception& e) {
        throw MelvraStorageError("cannot write storage file " + ToPath(filename).string() + ": " + e.what());
    }
    engine::WriteFileAtomic(ToPath(filename), text);
}

void MelvraStorageManager::Remove(MelvraStorageFilename filename, const std::string& tag) {
    auto& list = GetDataSetList(filename);
    auto it = std::find_if(list.begin(), list.end(), [&](const DataSet& set) { return set.tag == tag; });
    if (it == list.end()) return;
    list.erase(it);
    SaveList(filename, list);
}

// The tag "Coin" in Main_Data gives "Main_Data?tag=Coin". The file name keeps equal tags of
// different files apart, and a change to this format would leave stored backups unreachable.
std::string MelvraStorageManager::BackupKey(MelvraStorageFilename filename, const std::string& tag) {
    return MelvraStorageFilenameName(filename) + "?tag=" + tag;
}

void MelvraStorageManager::SaveBackup(MelvraStorageFilename filename, const std::string& tag,
                                      const std::string& value) {
    engine::PlayerPrefs::SetString(BackupKey(filename, tag), value);
    engine::PlayerPrefs::Save();
}

bool MelvraStorageManager::ExistsBackup(MelvraStorageFilename filename, const std::string& tag) {
    return engine::PlayerPrefs::HasKey(BackupKey(filename, tag));
}

std::string MelvraStorageManager::LoadBackup(MelvraStorageFilename filename, const std::string& tag) {
    return engine::PlayerPrefs::GetString(BackupKey(filename, tag), "");
}

// Save may also fail because the file has to be loaded first. If Main_Data is broken and not yet
// loaded, the first call only logs and writes the backup; the next one finds the cached empty list
// and writes the file.
void MelvraStorageManager::SaveAndBackup(MelvraStorageFilename filename, const std::string& tag,
                                         const std::string& value) {
    try {
        Save<std::string>(filename, tag, value);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Kept only in the backup: ") + e.what());
    }
    SaveBackup(filename, tag, value);
}

// Only memory is cleared and the files stay as they are. References obtained from GetDataSetList
// become invalid.
void MelvraStorageManager::Reset() { LoadedFiles().clear(); }

std::string MelvraStorageManager::LoadRawString(MelvraStorageFilename filename) {
    return LoadJson(ToPath(filename));
}

void MelvraStorageManager::SaveRawString(MelvraStorageFilename filename, const std::string& text) {
    engine::WriteFileAtomic(ToPath(filename), text);
}

bool MelvraStorageManager::IsDiskFullCode(int platformCode) {
    // Windows errors may arrive wrapped in an HRESULT, whose low 16 bits hold the plain code:
    // 0x80070070 & 0xFFFF = 0x70 = 112. Plain codes such as 112 pass through unchanged.
    int low = platformCode & 0xFFFF;
#ifdef _WIN32
    return low == 39 || low == 112;  // ERROR_HANDLE_DISK_FULL, ERROR_DISK_FULL
#else
    return low == ENOSPC || low == EDQUOT;
#endif
}

void MelvraStorageManager::IsDiskFull(const std::exception_ptr& error,
                                      const std::function<std::string()>& getDiskFullMessage) {
    // Rethrowing a null exception pointer is undefined behavior, so having no error must return
    // first.
    if (!error) return;
    try {
        // Throwing the error again is how its type is found. Anything that is not a
        // std::system_error matches no handler here and goes straight to the caller.
        std::rethrow_exception(error);
    } catch (const std::system_error& e) {
        // A bare throw passes on the original exception object with its full type, which throwing
        // e would cut down to std::system_error.
        if (!IsDiskFullCode(e.code().value())) throw;
        ShowAlert(e.what(), getDiskFullMessage ? getDiskFullMessage() : std::string());
    }
}

void MelvraStorageManager::ShowAlert(const std::string& title, const std::string& message) {
    // Calling an empty std::function would throw std::bad_function_call, so the log takes over
    // when no handler is set.
    if (Alert())
        Alert()(title, message);
    else
        engine::Log::Error(title + ": " + message);
}

MelvraStorageManager::AlertHandler MelvraStorageManager::SetAlertHandler(AlertHandler handler) {
    // The old handler is moved out before the slot is overwritten, so a caller can install its own
    // for a while and then put the returned one back.
    auto previous = std::move(Alert());
    Alert() = std::move(handler);
    return previous;
}
