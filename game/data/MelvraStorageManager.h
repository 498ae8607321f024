#pragma once
// Small named values (booleans, numbers, texts, or records with a JSON form) kept in the storage
// files "<data directory>/<file member name>.melvra", with a text value optionally mirrored into
// the stored preferences as a backup. Each world reads a file once, on the first access of any
// of its tags (or again after Reset()); from then on reads come from that world's memory and
// every write rewrites the whole file before returning. Main thread only.
//
// File format, compact JSON: {"target":[{"tag":"VolumeBGM","data":"{\"target\":[0.5]}"}, ...]}
// where "data" is the JSON text of a one-element Serialization<T>. Entries keep the order in
// which their tags were first written; rewriting a tag replaces its data in place.
//
// Failures: a broken, unreadable or overlong (past engine::kMaxSavedFileBytes) file keeps a copy
// beside it (engine::KeepDamagedCopy); a settings file then reads as empty (every setting takes
// its default) and is replaced at the next settings write, and LoadOrDefault of a settings entry
// that holds another kind of value gives the default; for any other file the error reaches the
// caller once and the file then reads as empty. Writes are atomic (a crash or a full disk leaves
// the previous file whole); a failed write throws to the caller.
#include <cmath>
#include <exception>
#include <filesystem>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "game/data/MelvraStorageFilename.h"
#include "game/data/Serialization.h"

// A storage file that cannot be read, or an entry that is absent or holds another kind of value.
// Write failures are the std::system_error of the atomic write (errno as the code).
struct MelvraStorageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class MelvraStorageManager {
public:
    static inline const std::string FileExtension = ".melvra";

    // One entry of a storage file: its tag and the JSON text of its one-element value list.
    struct DataSet {
        std::string tag;
        std::string data;

        template <class T>
        static DataSet CreateInstance(const std::string& tag, const T& value) {
            DataSet set;
            set.Save(tag, value);
            return set;
        }

        template <class T>
        void Save(const std::string& newTag, const T& value) {
            tag = newTag;
            data = nlohmann::ordered_json(Serialization<T>(std::vector<T>{value})).dump();
        }

        // Throws MelvraStorageError when the data is not a non-empty list of T; for a number
        // type, also when the stored number lies outside T (it would not convert).
        template <class T>
        T Load() const {
            if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
                const double n = Load<nlohmann::json>().template get<double>();
                // A float's largest value comes back from its shortest text a hair above it.
                const double slack =
                    std::is_floating_point_v<T> ? 1.0 + std::numeric_limits<T>::epsilon() : 1.0;
                const double high = static_cast<double>(std::numeric_limits<T>::max()) * slack;
                const double low = std::is_floating_point_v<T>
                                       ? -high
                                       : static_cast<double>(std::numeric_limits<T>::lowest());
                const bool fits = std::isfinite(n) && n >= low && n <= high;
                if (!fits) throw MelvraStorageError("entry \"" + tag + "\" holds a number out of range");
            }
            auto list = Deserialize<T>(data).ToList();
            if (list.empty()) throw MelvraStorageError("entry \"" + tag + "\" holds no value");
            return list.front();
        }

        template <class Json>
        friend void to_json(Json& j, const DataSet& set) {
            j = Json::object();
            j["tag"] = set.tag;
            j["data"] = set.data;
        }
        template <class Json>
        friend void from_json(const Json& j, DataSet& set) {
            set.tag = j.at("tag").template get<std::string>();
            set.data = j.at("data").template get<std::string>();
        }
    };

    static bool Exists(MelvraStorageFilename filename);
    // Loads the file's entries on first use (which may throw, see the top of this file).
    static bool Exists(MelvraStorageFilename filename, const std::string& tag);

    template <class T>
    static void Save(MelvraStorageFilename filename, const std::string& tag, const T& value) {
        SaveList(filename, SaveDataSet<T>(filename, tag, value));
    }
    static void Save(MelvraStorageFilename filename, const std::string& tag, const char* value) {
        Save<std::string>(filename, tag, value);
    }

    // The tag must exist: an absent tag or a value of another kind throws MelvraStorageError.
    template <class T>
    static T Load(MelvraStorageFilename filename, const std::string& tag) {
        auto set = LoadDataSet(filename, tag);
        if (!set) throw MelvraStorageError(Describe(filename, tag) + " does not exist");
        try {
            return set->Load<T>();
        } catch (const std::exception& e) {
            throw MelvraStorageError(Describe(filename, tag) + " cannot be read: " + e.what());
        }
    }

    // In the settings file an entry that cannot be read as T is broken like the file itself and
    // gives the default too (with a warning line); in the other files that is an error.
    template <class T>
    static T LoadOrDefault(MelvraStorageFilename filename, const std::string& tag, const T& defaultValue) {
        if (!Exists(filename, tag)) return defaultValue;
        if (filename != MelvraStorageFilename::Settings_Data) return Load<T>(filename, tag);
        try {
            return Load<T>(filename, tag);
        } catch (const MelvraStorageError& e) {
            WarnDefault(e);
            return defaultValue;
        }
    }
    static std::string LoadOrDefault(MelvraStorageFilename filename, const std::string& tag,
                                     const char* defaultValue) {
        return LoadOrDefault<std::string>(filename, tag, defaultValue);
    }

    // Removes the first entry with the tag and rewrites the file; an absent tag writes nothing.
    static void Remove(MelvraStorageFilename filename, const std::string& tag);

    // The backup is a text preference under "<file member name>?tag=<tag>", saved to disk at once.
    static std::string BackupKey(MelvraStorageFilename filename, const std::string& tag);
    static void SaveBackup(MelvraStorageFilename filename, const std::string& tag, const std::string& value);
    static bool ExistsBackup(MelvraStorageFilename filename, const std::string& tag);
    static std::string LoadBackup(MelvraStorageFilename filename, const std::string& tag);  // "" when absent
    // Save<text> with any error logged and ignored, then SaveBackup (whose errors do reach the caller).
    static void SaveAndBackup(MelvraStorageFilename filename, const std::string& tag,
                              const std::string& value);

    // Forgets every loaded entry list; the next access reads the files again (a restart inside
    // one world: a new world starts with nothing loaded).
    static void Reset();

    // The whole file as text (MelvraStorageError when it cannot be read) / the file replaced by
    // the text. Neither touches the loaded entry lists: Reset() to read a raw write as entries.
    static std::string LoadRawString(MelvraStorageFilename filename);
    static void SaveRawString(MelvraStorageFilename filename, const std::string& text);

    // For a caller that caught a write failure: when it is a full disk (the low 16 bits of its
    // error code are one of the platform's two disk-full codes), shows an alert titled with the
    // error's message and saying getDiskFullMessage(); any other error is thrown again.
    static void IsDiskFull(const std::exception_ptr& error,
                           const std::function<std::string()>& getDiskFullMessage);
    static bool IsDiskFullCode(int platformCode);

    // The player's alert, the one way the storage layer tells the player of a loss: the handler,
    // or an error line in the log when there is none.
    static void ShowAlert(const std::string& title, const std::string& message);

    // How the alert is shown; the platform layer installs the native alert. Until then (and in
    // tests that do not install their own) the alert is an error line in the log.
    using AlertHandler = std::function<void(const std::string& title, const std::string& message)>;
    static AlertHandler SetAlertHandler(
        AlertHandler handler);  // empty restores the log line; returns the previous

    // "<data directory>/<file member name>.melvra"
    static std::filesystem::path ToPath(MelvraStorageFilename filename);

private:
    static std::vector<DataSet>& GetDataSetList(MelvraStorageFilename filename);
    static std::vector<DataSet> LoadList(MelvraStorageFilename filename);
    static std::string LoadJson(const std::filesystem::path& file);
    static void SaveList(MelvraStorageFilename filename, const std::vector<DataSet>& list);
    static std::optional<DataSet> LoadDataSet(MelvraStorageFilename filename, const std::string& tag);
    static std::string Describe(MelvraStorageFilename filename, const std::string& tag);
    static void WarnDefault(const std::exception& error);

    template <class T>
    static const std::vector<DataSet>& SaveDataSet(MelvraStorageFilename filename, const std::string& tag,
                                                   const T& value) {
        auto& list = GetDataSetList(filename);
        for (DataSet& set : list)
            if (set.tag == tag) {
                set.Save(tag, value);
                return list;
            }
        list.push_back(DataSet::CreateInstance(tag, value));
        return list;
    }

    template <class T>
    static Serialization<T> Deserialize(const std::string& json) {
        return nlohmann::json::parse(json).get<Serialization<T>>();
    }
};
