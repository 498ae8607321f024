#pragma once
// The key/value storage files, one per purpose. A member's name is its file's name.
#include <cstdint>
#include <string>

enum class MelvraStorageFilename : int32_t {
    Main_Data = 0,      // the player record
    Settings_Data = 1,  // settings and testers' switches
    Wallet_Data = 2,    // holds no entries
    Best_Data = 3,      // the best percentage climbed of each stage (StageBest)
};

// "Main_Data", "Settings_Data", "Wallet_Data", "Best_Data"; any other value throws
// std::invalid_argument.
const std::string& MelvraStorageFilenameName(MelvraStorageFilename filename);
