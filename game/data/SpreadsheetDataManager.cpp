/*
 * Loads encrypted text resources under Data/, decrypts them with the build's key and reports a
 * missing or undecryptable one as a SheetError with its name.
 */
#include "game/data/SpreadsheetDataManager.h"

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/host/BuildSettings.h"
#include "engine/host/Crypto.h"

void SpreadsheetDataManager::Awake() {
    if (CheckInstance()) return;
    // A failed date load is logged and leaves downloadDate as it was, so the exception does not
    // leave Awake.
    try {
        downloadDate = LoadData("DownloadDate");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("SpreadsheetDataManager: ") + e.what());
    }
}

std::string SpreadsheetDataManager::LoadData(const std::string& assetName) {
    auto text = engine::Resources::Load<engine::TextAsset>("Data/" + assetName);
    if (!text) throw SheetError("sheet " + assetName + ": no resource Data/" + assetName);
    try {
        return engine::Crypto::Decrypt(text->text, engine::BuildSettings::CryptoKey());
    } catch (const std::exception& e) {
        throw SheetError("sheet " + assetName + ": cannot be decrypted: " + e.what());
    }
}

RADISH_COMPONENT(SpreadsheetDataManager, engine::Component) {}
