// The sheet loader: the first byte picks the record type, the rest is the sheet's JSON; the
// whole input is also tried as an encrypted sheet.
#include "engine/host/BuildSettings.h"
#include "engine/host/Crypto.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/JsonHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Once();
    static const char* const kTypes[] = {"AvatarData",      "StageData",     "StageBlockData",
                                         "BackgroundData",  "LangJapanData", "LangEnglishData",
                                         "UILangJapanData", "DownloadDate"};
    if (size == 0) return 0;
    const std::string type = kTypes[data[0] % (sizeof kTypes / sizeof kTypes[0])];
    try {
        JsonHelper::GetJsonArray(fuzz::Text(data + 1, size - 1), type, "fuzz");
    } catch (const std::exception&) {
    }
    try {
        engine::Crypto::Decrypt(fuzz::Text(data, size), engine::BuildSettings::CryptoKey());
    } catch (const std::exception&) {
    }
    return 0;
}
