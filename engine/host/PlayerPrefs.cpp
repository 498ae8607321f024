/*
 * Keeps the preferences as one JSON object in memory, read from disk on first access and written
 * back by Save. The typed getters go through Entry, which finds a value only under the kind asked
 * for; setters and deletions go through Changed, which marks the data unsaved. g_unsaved tells
 * whether memory has changes the file lacks, g_saveAsked whether SaveSoon is waiting for a write.
 * SaveSoon leaves that write to a world system, or saves at once without a world. No lock guards
 * this state.
 */
#include "engine/host/PlayerPrefs.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/AtomicFile.h"
#include "engine/host/Host.h"

namespace engine {
namespace {

// Each key maps to {"int": n}, {"float": x} or {"string": "text"}.
std::optional<nlohmann::json> g_values;
bool g_saveAsked = false;  // SaveSoon was called since the last save
bool g_unsaved = false;    // a value changed since the file was last read or written

// Callers pass Values(), so the file is loaded before the flag is set and the change lands on top
// of what was stored.
nlohmann::json& Changed(nlohmann::json& values) {
    g_unsaved = true;
    return values;
}

void SaveIfAsked() {
    if (!g_saveAsked) return;
    // This also runs from a destructor, where an escaping exception would end the program. After a
    // failed write g_saveAsked is already cleared, so there is no retry every frame, but g_unsaved
    // stays set and the next save tries again.
    try {
        PlayerPrefs::Save();
    } catch (const std::exception& e) {
        Log::Warning(std::string("Stored preferences not saved: ") + e.what());
    }
}

// Does the saves SaveSoon asks for, once a frame.
class SaveAtFrameEnd final : public WorldSystem {
public:
    ~SaveAtFrameEnd() override { SaveIfAsked(); }
    void EndFrame() override { SaveIfAsked(); }
};

nlohmann::json& Values() {
    if (g_values) return *g_values;
    // Set before reading, so a missing or damaged file leaves a usable empty object and is not
    // read again until Reload.
    g_values = nlohmann::json::object();
    const auto file = PlayerPrefs::FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return *g_values;
    std::string problem;
    try {
        auto parsed = nlohmann::json::parse(ReadFileLimited(file, kMaxSavedFileBytes));
        if (parsed.is_object())
            *g_values = std::move(parsed);
        else
            problem = "not a JSON object";
    } catch (const nlohmann::json::exception& e) {
        problem = e.what();
    } catch (const FileReadError& e) {
        problem = e.what();
    }
    if (!problem.empty()) {
        // Kept beside it before the next save replaces it.
        KeepDamagedCopy(file);
        Log::Error("Stored preferences in " + file.string() + " are damaged and were reset: " + problem);
    }
    return *g_values;
}

// The result points into g_values, so use it before the entry changes or Reload runs. The contains
// test matters because [] on a mutable object would insert a null for a missing kind.
const nlohmann::json* Entry(const std::string& key, const char* kind) {
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_object() || !it->contains(kind)) return nullptr;
    return &(*it)[kind];
}

}  // namespace

std::filesystem::path PlayerPrefs::FilePath() { return Host::DataDirectory() / "prefs.json"; }

// Replaces the whole entry, so a key holds one kind at a time: after SetInt("a", 3), GetFloat("a",
// 1) answers 1.
void PlayerPrefs::SetInt(const std::string& key, int value) { Changed(Values())[key] = {{"int", value}}; }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto* e = Entry(key, "int");
    if (!e || !e->is_number_integer()) return defaultValue;
    // A stored number past the int range reads as absent, like any other value that does not parse.
    if (e->is_number_unsigned()) {
        // Compared as unsigned because a huge value read as int64_t could wrap:
        // 18446744073709551615 would turn into -1 and pass a signed range test. 3000000000 exceeds
        // 2147483647 and gives the default.
        auto n = e->get<uint64_t>();
        return n <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(n)
                                                                           : defaultValue;
    }
    auto n = e->get<int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() ? static_cast<int>(n)
                                                                                        : defaultValue;
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Changed(Values())[key] = {{"float", value}};
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    auto* e = Entry(key, "float");
    if (!e || !e->is_number()) return defaultValue;
    double x = e->get<double>();
    // Tested as a double before narrowing, since converting an out-of-range value to float is
    // undefined: 1e39 is past float's limit of about 3.4e38 and gives the default.
    return std::isfinite(x) && std::fabs(x) <= std::numeric_limits<float>::max() ? static_cast<float>(x)
                                                                                 : defaultValue;
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Changed(Values())[key] = {{"string", value}};
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto* e = Entry(key, "string");
    return e && e->is_string() ? e->get<std::string>() : defaultValue;
}
bool PlayerPrefs::HasKey(const std::string& key) { return Values().contains(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Changed(Values()).erase(key); }
void PlayerPrefs::DeleteAll() { Changed(Values()) = nlohmann::json::object(); }
void PlayerPrefs::Save() {
    g_saveAsked = false;
    std::filesystem::path file = FilePath();
    if (!g_unsaved && std::filesystem::exists(file)) return;  // the file holds these values already
    WriteFileAtomic(file, Values().dump(1));
    // Reached only when the write did not throw, so a failed save still counts as unsaved.
    g_unsaved = false;
}

void PlayerPrefs::SaveSoon() {
    // Must be set before SaveIfAsked, which does nothing without it.
    g_saveAsked = true;
    if (World::HasCurrent())
        World::Current().System<SaveAtFrameEnd>();
    else
        SaveIfAsked();
}
// Changes not yet saved are lost, and clearing g_unsaved stops a later Save from treating them as
// pending.
void PlayerPrefs::Reload() {
    g_values.reset();
    g_unsaved = false;
}

}  // namespace engine
