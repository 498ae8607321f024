/*
 * Maps a storage file's enum value to its name by array position.
 */
#include "game/data/MelvraStorageFilename.h"

#include <array>
#include <stdexcept>

const std::string& MelvraStorageFilenameName(MelvraStorageFilename filename) {
    // The order must follow the enum values: Wallet_Data is 2, so its name is third.
    static const std::array<std::string, 4> names = {"Main_Data", "Settings_Data", "Wallet_Data",
                                                     "Best_Data"};
    auto index = static_cast<int32_t>(filename);
    if (index < 0 || index >= static_cast<int32_t>(names.size()))
        throw std::invalid_argument("no storage file has the value " + std::to_string(index));
    return names[static_cast<size_t>(index)];
}
