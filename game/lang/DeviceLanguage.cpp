/*
 * Sorts a language tag into the kinds the game tells apart. The tag is cut into lower-case
 * subtags; the first one decides the language, and for Chinese the others are searched for a
 * script and then for a region.
 */
#include "game/lang/DeviceLanguage.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/host/Host.h"

namespace {

std::vector<std::string> Subtags(const std::string& tag) {
    // Starting with one empty part means parts[0] exists even for an empty tag. "zh_Hant-TW"
    // becomes "zh", "hant", "tw".
    std::vector<std::string> out(1);
    for (char c : tag) {
        if (c == '-' || c == '_')
            out.emplace_back();
        else
            out.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool Has(const std::vector<std::string>& parts, std::initializer_list<const char*> any) {
    // The search skips the language itself; the + 1 relies on Subtags returning at least one part.
    return std::any_of(parts.begin() + 1, parts.end(), [&](const std::string& p) {
        return std::find(any.begin(), any.end(), p) != any.end();
    });
}

}  // namespace

DeviceLanguageKind DeviceLanguage::Classify(const std::string& tag) {
    auto parts = Subtags(tag);
    if (parts[0] == "ja") return DeviceLanguageKind::Japanese;
    if (parts[0] != "zh") return DeviceLanguageKind::Other;
    // A script subtag decides before a region: zh-Hant-CN is traditional.
    if (Has(parts, {"hant"})) return DeviceLanguageKind::TraditionalChinese;
    if (Has(parts, {"hans"})) return DeviceLanguageKind::SimplifiedChinese;
    if (Has(parts, {"tw", "hk", "mo"})) return DeviceLanguageKind::TraditionalChinese;
    if (Has(parts, {"cn", "sg"})) return DeviceLanguageKind::SimplifiedChinese;
    return DeviceLanguageKind::PlainChinese;
}

DeviceLanguageKind DeviceLanguage::Current() { return Classify(engine::Host::DeviceLanguage()); }
