/*
 * Holds one progress record per world and moves it between memory and two stored copies, a main
 * file and a backup preference. The first access loads both copies, picks one, repairs it and
 * caches it; later accesses return the cached record. Saving runs the lists through arrays, XML,
 * name shortening and encryption, and loading undoes these steps in reverse. Callers change the
 * record in place, so a change reaches storage only with the next save. Failures of one copy are
 * caught apart from the other, so that the second still gets its turn.
 */
#include "game/data/GameDataManager.h"

#include <exception>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/AtomicFile.h"
#include "engine/host/BuildSettings.h"
#include "engine/host/Crypto.h"
#include "engine/host/Host.h"
#include "engine/host/PlayerPrefs.h"
#include "game/data/Const.h"
#include "game/data/GameDataXml.h"
#include "game/data/MelvraStorageManager.h"
#include "util/StringExtensions.h"

namespace {

constexpr auto kMainFile = MelvraStorageFilename::Main_Data;

// The long names the serializer gives the entries of int-keyed maps, and their stored forms.
const std::pair<const char*, const char*> kMapNames[] = {
    {"KeyValueOfintint", "KVOii"},
    {"KeyValueOfintlong", "KVOil"},
    {"KeyValueOfintInfiniteFloat", "KVOiIF"},
};

// The search resumes behind the inserted text, so a replacement is not scanned again. The pattern
// must not be empty, since an empty one matches everywhere and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool SameVersion(const std::string& running, const std::optional<std::string>& stored) {
    // An absent version counts as different, so the load stamps the running one.
    if (!stored) return false;
    try {
        return StringExtensions::CompareVersion(running, *stored) == 0;
    } catch (const std::invalid_argument&) {
        return false;  // a stored text that is no version differs from every version
    }
}

// The record in memory, owned by its world.
struct SaveRecord : engine::WorldSystem {
    std::optional<GameData> data;
    bool toldOfUnsavedProgress = false;  // the player's alert of a failed save, once a run
};

std::optional<GameData>& Cache() { return engine::World::Current().System<SaveRecord>().data; }

}  // namespace

// The reference points into the cache: Unload destroys the record it refers to, while ResetData
// and OverWriteGameData assign to a loaded record in place.
GameData& GameDataManager::GameData() {
    auto& cache = Cache();
    if (!cache) cache = LoadGameData();
    return *cache;
}

bool GameDataManager::IsLoaded() { return Cache().has_value(); }

void GameDataManager::Unload() { Cache().reset(); }

// An error while looking for the main copy is not taken as "no record"; the backup still decides.
bool GameDataManager::ExistsGameData() {
    try {
        if (MelvraStorageManager::Exists(kMainFile, Const::GameDataTag)) return true;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Main save copy cannot be read: ") + e.what());
    }
    return MelvraStorageManager::ExistsBackup(kMainFile, Const::GameDataTag);
}

void GameDataManager::SaveGameData() {
    // The text is made once, so both copies hold the same record. This also loads the record if
    // none is in memory yet.
    std::string text = GameDataToString(GameData());
    std::exception_ptr failure;
    try {
        MelvraStorageManager::Save<std::string>(kMainFile, Const::GameDataTag, text);
    } catch (const std::exception& e) {
        failure = std::current_exception();
        engine::Log::Warning(std::string("Main save copy not written: ") + e.what());
    }
    try {
        MelvraStorageManager::SaveBackup(kMainFile, Const::GameDataTag, text);
    } catch (const std::exception& e) {
        // The main copy's failure takes precedence; the backup's is kept only when the main write
        // succeeded.
        if (!failure) failure = std::current_exception();
        engine::Log::Warning(std::string("Backup save copy not written: ") + e.what());
    }
    if (failure) TellOfUnsavedProgress(failure);
}

void GameDataManager::TellOfUnsavedProgress(const std::exception_ptr& failure) {
    // The flag sits beside the record in the world's system, so Unload, which clears only the
    // record, does not make the alert show again.
    bool& told = engine::World::Current().System<SaveRecord>().toldOfUnsavedProgress;
    if (told) return;
    told = true;
    const std::string dir = engine::Host::DataDirectory().string();
    try {
        // The message is built only if IsDiskFull calls the function. An exception that comes out
        // of the call leads to the general alert below, which quotes its text.
        MelvraStorageManager::IsDiskFull(failure, [&] {
            return "The device is full, so your progress cannot be saved in " + dir +
                   ". Free some space; the game saves again at the next stage.";
        });
    } catch (const std::exception& e) {
        MelvraStorageManager::ShowAlert(
            "Your progress cannot be saved",
            "The game cannot write its data folder " + dir + " (" + e.what() +
                "). Until it can, progress made now is lost when the game closes.");
    }
}

std::string GameDataManager::GetGameDataString() { return GameDataToString(GameData()); }

bool GameDataManager::OverWriteGameData(const std::string& dataString) {
    // The new record is read and rebuilt in a local first, so an exception leaves the cached one
    // untouched. The leading :: is needed because inside this class GameData names the static
    // method.
    try {
        ::GameData data = StringToGameData(dataString);
        data.OnDeserialized();
        Cache() = std::move(data);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Save record not replaced: ") + e.what());
        return false;
    }
}

void GameDataManager::ResetData() {
    auto& cache = Cache();
    cache = CreateData();
    // A new record has no arrays yet, so its lists are emptied and then refilled with the
    // defaults: the default avatar as owned and three reward times of 0.
    cache->OnDeserialized();
}

// Letter case keeps the names apart: KeyValueOfintint is no prefix of KeyValueOfintInfiniteFloat,
// nor KVOii of KVOiIF, so no replacement damages another's name.
std::string GameDataManager::ShortenMapNames(std::string xml) {
    for (const auto& [longName, shortName] : kMapNames) xml = ReplaceAll(std::move(xml), longName, shortName);
    return xml;
}

std::string GameDataManager::ExpandMapNames(std::string text) {
    for (const auto& [longName, shortName] : kMapNames)
        text = ReplaceAll(std::move(text), shortName, longName);
    return text;
}

std::string GameDataManager::DecryptGameDataString(const std::string& stored) {
    return ExpandMapNames(engine::Crypto::Decrypt(stored, engine::BuildSettings::CryptoKey()));
}

// The running version replaces the default one that the constructor sets.
GameData GameDataManager::CreateData() {
    ::GameData data;
    data.lastPlayedVersion = engine::Host::AppVersion();
    return data;
}

// Takes a mutable record because PreSerialize fills its arrays; without that step the XML would
// miss list changes. Names are shortened before encryption, as they cannot be found in the
// encrypted text.
std::string GameDataManager::GameDataToString(::GameData& data) {
    data.PreSerialize();
    return engine::Crypto::Encrypt(ShortenMapNames(GameDataXml::ToXml(data)),
                                   engine::BuildSettings::CryptoKey());
}

GameData GameDataManager::StringToGameData(const std::string& text) {
    return GameDataXml::FromXml(DecryptGameDataString(text));
}

GameDataManager::Pick GameDataManager::ChooseCopy(const std::optional<::GameData>& main,
                                                  const std::optional<::GameData>& backup) {
    if (!main && !backup) return Pick::New;
    if (!main || !backup) return main ? Pick::Main : Pick::Backup;
    // A copy with a value no play produces gives way to one without; otherwise the higher stage
    // wins, a tie keeping the main copy.
    const bool mainPossible = main->ImpossibleValue().empty();
    // Compared before the stage, since a damaged stage could win by its size: a main copy at stage
    // 100000 loses to a backup at stage 40.
    if (mainPossible != backup->ImpossibleValue().empty()) return mainPossible ? Pick::Main : Pick::Backup;
    // Also decides when both copies hold an impossible value. After a crash between the two
    // writes, main at 13 and backup at 12 give main; if the main write failed, main at 12 and
    // backup at 13 give backup.
    return main->stage >= backup->stage ? Pick::Main : Pick::Backup;
}

GameData GameDataManager::LoadGameData() {
    const std::string mainFile = MelvraStorageManager::ToPath(kMainFile).string();
    const std::string backupFile = engine::PlayerPrefs::FilePath().string();
    bool damaged = false;
    std::optional<::GameData> main;
    bool present = false;
    try {
        // If this throws, present stays false and the load goes on with the backup, but the damage
        // is remembered for the alert below.
        present = MelvraStorageManager::Exists(kMainFile, Const::GameDataTag);
    } catch (const std::exception& e) {
        damaged = true;
        engine::Log::Warning(std::string("Main save copy cannot be read: ") + e.what());
    }
    if (present) {
        try {
            // Reading, decryption and parsing share one try block, so a failure in any of them
            // leaves main empty and ChooseCopy passes it over.
            main = StringToGameData(MelvraStorageManager::Load<std::string>(kMainFile, Const::GameDataTag));
        } catch (const std::exception& e) {
            damaged = true;
            engine::Log::Warning("Main save copy (" + mainFile + ") is damaged: " + e.what());
            engine::KeepDamagedCopy(mainFile);
        }
    }
    std::optional<::GameData> backup;
    if (MelvraStorageManager::ExistsBackup(kMainFile, Const::GameDataTag)) {
        try {
            backup = StringToGameData(MelvraStorageManager::LoadBackup(kMainFile, Const::GameDataTag));
        } catch (const std::exception& e) {
            damaged = true;
            engine::Log::Warning("Backup save copy (" + backupFile + ", key " +
                                 MelvraStorageManager::BackupKey(kMainFile, Const::GameDataTag) +
                                 ") is damaged: " + e.what());
            // The backup is one entry of the preferences file, so the whole file is what gets
            // kept.
            engine::KeepDamagedCopy(backupFile);
        }
    }
    const Pick pick = ChooseCopy(main, backup);
    // The damaged flag tells lost progress from a first start, where neither copy exists and the
    // new record begins without an alert.
    if (pick == Pick::New && damaged) {
        engine::Log::Error("Both save copies (" + mainFile + ", " + backupFile +
                           ") are damaged; a new record starts and the damaged files are kept beside them");
        MelvraStorageManager::ShowAlert(
            "Your progress could not be read",
            "Both copies of the saved progress are damaged, so a new game starts. The damaged files are kept "
            "in " +
                engine::Host::DataDirectory().string() + ".");
    }
    ::GameData chosen = pick == Pick::Main     ? std::move(*main)
                        : pick == Pick::Backup ? std::move(*backup)
                                               : CreateData();
    // Reached with a bad value only if no better copy was there to pick. A new record is within
    // its ranges, so the file named is the one the record came from.
    if (std::string impossible = chosen.ImpossibleValue(); !impossible.empty()) {
        engine::Log::Warning("Save record (" + (pick == Pick::Main ? mainFile : backupFile) +
                             "): " + impossible + "; it is held to its range");
        // The warning comes first because this overwrites the value it names: stage 0 becomes 1
        // and coin -5 becomes 0.
        chosen.ClampValues();
    }
    // Gives the record its working lists before any caller sees it, for a new record as well as a
    // read one.
    chosen.OnDeserialized();
    std::string running = engine::Host::AppVersion();
    // Changes only the record in memory; the stored copies keep the old version until the next
    // save. lastPlayTime stays as stored, so IsTodayFirstLogin can still compare it with today.
    if (!SameVersion(running, chosen.lastPlayedVersion)) chosen.lastPlayedVersion = running;
    return chosen;
}
