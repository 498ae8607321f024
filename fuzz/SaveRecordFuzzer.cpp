// The save record: the input as the stored (encrypted) text and as the decrypted XML. A record
// that reads is checked and held to its ranges, then written and read back, as a load and the
// next save do.
#include "fuzz/FuzzSupport.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameDataXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Once();
    const std::string text = fuzz::Text(data, size);
    GameDataManager::OverWriteGameData(text);
    try {
        GameData record = GameDataXml::FromXml(GameDataManager::ExpandMapNames(text));
        record.ImpossibleValue();
        record.ClampValues();
        record.OnDeserialized();
        record.PreSerialize();
        GameDataXml::FromXml(GameDataXml::ToXml(record));
    } catch (const std::exception&) {
    }
    return 0;
}
