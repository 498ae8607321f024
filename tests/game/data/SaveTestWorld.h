#pragma once
// A storage test world for the save record: no record in memory, a wall clock the test sets, and
// helpers that plant stored copies (from XML) or read them back the way a later run would.
#include <chrono>
#include <string>

#include "engine/host/BuildSettings.h"
#include "engine/host/Crypto.h"
#include "engine/host/Host.h"
#include "engine/host/PlayerPrefs.h"
#include "game/data/Const.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameDataXml.h"
#include "tests/game/data/StorageTestWorld.h"

struct SaveTestWorld : StorageTestWorld {
    // 2024-03-10 12:00:00 UTC.
    std::chrono::system_clock::time_point now =
        std::chrono::sys_days(std::chrono::year(2024) / 3 / 10) + std::chrono::hours(12);

    SaveTestWorld() {
        engine::Host::SetClock([this] { return now; });
    }
    ~SaveTestWorld() { engine::Host::SetClock({}); }

    static std::string Seal(const std::string& xml) {
        return engine::Crypto::Encrypt(GameDataManager::ShortenMapNames(xml),
                                       engine::BuildSettings::CryptoKey());
    }
    static void StoreMain(const std::string& xml) {
        MelvraStorageManager::Save<std::string>(MelvraStorageFilename::Main_Data, Const::GameDataTag,
                                                Seal(xml));
    }
    static void StoreBackup(const std::string& xml) {
        MelvraStorageManager::SaveBackup(MelvraStorageFilename::Main_Data, Const::GameDataTag, Seal(xml));
    }
    static std::string StoredMain() {
        return MelvraStorageManager::Load<std::string>(MelvraStorageFilename::Main_Data, Const::GameDataTag);
    }
    static std::string StoredBackup() {
        return MelvraStorageManager::LoadBackup(MelvraStorageFilename::Main_Data, Const::GameDataTag);
    }
    // A stored text read straight back into a record, without the fallbacks of loading.
    static GameData Open(const std::string& stored) {
        return GameDataXml::FromXml(GameDataManager::DecryptGameDataString(stored));
    }

    // What the next run sees: nothing in memory, every file read again.
    static void Relaunch() {
        GameDataManager::Unload();
        MelvraStorageManager::Reset();
        engine::PlayerPrefs::Reload();
    }
};

// The XML of a record holding only the given elements (a text inside the GameData root).
inline std::string RecordXml(const std::string& elements) {
    return "<GameData xmlns=\"" + GameDataXml::Namespace + "\" xmlns:i=\"" + GameDataXml::InstanceNamespace +
           "\">" + elements + "</GameData>";
}

inline std::string StageXml(int stage, int coin = 0) {
    return RecordXml("<Data5>" + std::to_string(stage) + "</Data5><Data6>" + std::to_string(coin) +
                     "</Data6>");
}
