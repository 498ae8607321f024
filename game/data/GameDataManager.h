#pragma once
// The save record of the current world (a new world is a new game, with no record in memory).
// The record is loaded on the first access of GameData(); nothing is saved until
// SaveGameData(). Main thread only.
//
// Stored form: the XML of GameDataXml with the generated map entry names shortened, encrypted
// with engine::Crypto under the build's key. It is the text entry Const::GameDataTag of the
// storage file Main_Data and, as a backup, the stored preference "Main_Data?tag=GameData".
//
// Loading never fails: a main copy that is missing, unreadable or undecryptable gives way to
// the backup, a broken backup to a new record; when both copies read, one holding a value no
// play produces (GameData::ImpossibleValue) gives way to the other, else the one with the higher
// stage wins (a tie keeps the main copy), so a crash between the two writes loses nothing. The
// copy taken has its values held to their ranges. A damaged copy's file is kept beside it
// (engine::KeepDamagedCopy), and when both copies are damaged the player is told with the
// storage layer's alert that a new record starts. A save that cannot be written is told to the
// player once a run, with the disk-full alert when the device is full.
#include <exception>
#include <optional>
#include <string>

#include "game/data/GameData.h"

class GameDataManager {
public:
    // Outcome of reading the main copy (Old is never produced).
    enum class LoadState { NoFile = 0, ExistsClashed = 1, DeserializeFailed = 2, Old = 3, Succeeded = 4 };

    // The record, loaded first when it is not in memory yet.
    static ::GameData& GameData();
    static bool IsLoaded();
    // The main file holds the record, or else the backup preference exists.
    static bool ExistsGameData();
    // Writes the main copy, then (even when that failed) the backup; errors of both are logged
    // and swallowed.
    static void SaveGameData();
    // The stored (encrypted) text of the record in memory.
    static std::string GetGameDataString();
    // Replaces the record in memory by a stored text; false, keeping the record, when it cannot be read.
    static bool OverWriteGameData(const std::string& dataString);
    // A new record in memory; the stored copies stay until the next save.
    static void ResetData();
    // Forgets the record in memory, so that the next access loads the stored copies again (a
    // restart inside one world).
    static void Unload();

    // Which copy the load takes when these read (see the top of this file).
    enum class Pick { Main, Backup, New };
    static Pick ChooseCopy(const std::optional<::GameData>& main, const std::optional<::GameData>& backup);

    // A stored text back to its XML: decryption (engine::CryptoError) and the long entry names.
    static std::string DecryptGameDataString(const std::string& stored);
    // The entry-name replacements between the XML and the encryption, in their order.
    static std::string ShortenMapNames(std::string xml);
    static std::string ExpandMapNames(std::string text);

private:
    static ::GameData CreateData();
    static std::string GameDataToString(::GameData& data);
    static ::GameData StringToGameData(const std::string& text);
    static ::GameData LoadGameData();
    static void TellOfUnsavedProgress(const std::exception_ptr& failure);
};
