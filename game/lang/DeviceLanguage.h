#pragma once
// How the game reads the device language tag (engine::Host::DeviceLanguage(): "ja", "en-US",
// "zh-CN", "zh-Hant-TW", "zh"). Case does not matter.
#include <string>

enum class DeviceLanguageKind {
    Japanese,
    SimplifiedChinese,   // zh-CN, zh-SG, zh-Hans...
    TraditionalChinese,  // zh-TW, zh-HK, zh-MO, zh-Hant...
    PlainChinese,        // "zh" or a Chinese tag that names neither script
    Other,
};

class DeviceLanguage {
public:
    static DeviceLanguageKind Classify(const std::string& tag);
    static DeviceLanguageKind Current();
    static bool IsChinese(DeviceLanguageKind kind) {
        return kind == DeviceLanguageKind::SimplifiedChinese ||
               kind == DeviceLanguageKind::TraditionalChinese || kind == DeviceLanguageKind::PlainChinese;
    }
};
