#include "game/data/GameDataManager.h"

#include <exception>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/BuildSettings.h"
#include "engine/host/Crypto.h"
#include "engine/host/Host.h"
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

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool SameVersion(const std::string& running, const std::optional<std::string>& stored) {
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
};

std::optional<GameData>& Cache() { return engine::World::Current().System<SaveRecord>().data; }

}  // namespace

GameData& GameDataManager::GameData() {
    auto& cache = Cache();
    if (!cache) cache = LoadGameData();
    return *cache;
}

bool GameDataManager::IsLoaded() { return Cache().has_value(); }

void GameDataManager::Unload() { Cache().reset(); }

bool GameDataManager::ExistsGameData() {
    try {
        if (MelvraStorageManager::Exists(kMainFile, Const::GameDataTag)) return true;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Main save copy cannot be read: ") + e.what());
    }
    return MelvraStorageManager::ExistsBackup(kMainFile, Const::GameDataTag);
}

void GameDataManager::SaveGameData() {
    std::string text = GameDataToString(GameData());
    try {
        MelvraStorageManager::Save<std::string>(kMainFile, Const::GameDataTag, text);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Main save copy not written: ") + e.what());
    }
    try {
        MelvraStorageManager::SaveBackup(kMainFile, Const::GameDataTag, text);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Backup save copy not written: ") + e.what());
    }
}

std::string GameDataManager::GetGameDataString() { return GameDataToString(GameData()); }

bool GameDataManager::OverWriteGameData(const std::string& dataString) {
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
    cache->OnDeserialized();
}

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

GameData GameDataManager::CreateData() {
    ::GameData data;
    data.lastPlayedVersion = engine::Host::AppVersion();
    return data;
}

std::string GameDataManager::GameDataToString(::GameData& data) {
    data.PreSerialize();
    return engine::Crypto::Encrypt(ShortenMapNames(GameDataXml::ToXml(data)),
                                   engine::BuildSettings::CryptoKey());
}

GameData GameDataManager::StringToGameData(const std::string& text) {
    return GameDataXml::FromXml(DecryptGameDataString(text));
}

GameData GameDataManager::LoadGameData() {
    LoadState state = LoadState::NoFile;
    std::optional<::GameData> main;
    bool present = false;
    try {
        present = MelvraStorageManager::Exists(kMainFile, Const::GameDataTag);
    } catch (const std::exception& e) {
        state = LoadState::ExistsClashed;
        engine::Log::Warning(std::string("Main save copy cannot be read: ") + e.what());
    }
    if (present) {
        try {
            main = StringToGameData(MelvraStorageManager::Load<std::string>(kMainFile, Const::GameDataTag));
            state = LoadState::Succeeded;
        } catch (const std::exception& e) {
            state = LoadState::DeserializeFailed;
            engine::Log::Warning(std::string("Main save copy is damaged: ") + e.what());
        }
    }
    ::GameData backup = LoadGameDataBackup(state);
    ::GameData chosen =
        state == LoadState::Succeeded && main->stage >= backup.stage ? std::move(*main) : std::move(backup);
    chosen.OnDeserialized();
    std::string running = engine::Host::AppVersion();
    if (!SameVersion(running, chosen.lastPlayedVersion)) chosen.lastPlayedVersion = running;
    return chosen;
}

GameData GameDataManager::LoadGameDataBackup(LoadState) {
    if (!MelvraStorageManager::ExistsBackup(kMainFile, Const::GameDataTag)) return CreateData();
    try {
        return StringToGameData(MelvraStorageManager::LoadBackup(kMainFile, Const::GameDataTag));
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Backup save copy is damaged: ") + e.what());
        return CreateData();
    }
}
