// The storage file reader: any bytes as Main_Data.melvra and Settings_Data.melvra. Every entry
// is read as each kind the game stores; errors are expected, crashes and sanitizer reports not.
#include <fstream>

#include "fuzz/FuzzSupport.h"
#include "game/data/MelvraStorageManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& setup = fuzz::Once();
    for (auto file : {MelvraStorageFilename::Main_Data, MelvraStorageFilename::Settings_Data}) {
        std::ofstream(MelvraStorageManager::ToPath(file), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        MelvraStorageManager::Reset();
        for (const char* tag : {"GameData", "VolumeBGM", "EnabledBGM", "LanguageDataType"}) {
            try {
                MelvraStorageManager::LoadOrDefault<std::string>(file, tag, "");
                MelvraStorageManager::LoadOrDefault<float>(file, tag, 0.5f);
                MelvraStorageManager::LoadOrDefault<bool>(file, tag, true);
                MelvraStorageManager::LoadOrDefault<int>(file, tag, 0);
            } catch (const std::exception&) {
            }
        }
    }
    (void)setup;
    return 0;
}
