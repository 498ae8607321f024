#pragma once
// Stored preferences: named int, float and text values kept in one file ("prefs.json")
// in the data directory. Changes are in memory until Save() (also called on quit), or until the
// end of the frame for SaveSoon().
// A file that is damaged (not a JSON object, or longer than kMaxSavedFileBytes) reads as empty,
// with a copy of it kept beside it (KeepDamagedCopy); a value of another kind, or a number out
// of the asked type's range, reads as the default.
#include <filesystem>
#include <string>

namespace engine {

class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file atomically when a value changed since it was last read or written (or
    // when there is no file); throws when it cannot be written.
    static void Save();
    // Saves at the end of the current world's frame (or when that world ends), so that the many
    // changes of one frame are written once; at once when no world runs. A failed write is
    // logged and the values stay in memory for the next save.
    static void SaveSoon();
    // Drops what is in memory, so that the next access reads the file again.
    static void Reload();
    static std::filesystem::path FilePath();
};

}  // namespace engine
