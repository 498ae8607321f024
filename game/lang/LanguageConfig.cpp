/*
 * Reads the language config from JSON and answers which publisher language applies and what text a
 * key has in it. A loader registered during static initialisation lets Resources build the object
 * through FromJson, and Instance keeps the first result for its callers until Reset. Language
 * works out the column anew on each call, and GetLang uses it to index an item's texts.
 */
#include "game/lang/LanguageConfig.h"

#include <stdexcept>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/lang/DeviceLanguage.h"
#include "game/lang/LineBreaks.h"

namespace {

// Position equals the LanguageType value, since the matching index is cast straight to the enum.
const char* const kLanguageTypeNames[] = {"Chinese", "English", "Japanese"};

// Numbers and names both end up as the enum value: 1 and "English" give English. Names match by
// exact case, and a 3, a fraction such as 1.0 or another JSON type falls through to the throw.
LanguageType ReadLanguageType(const engine::Json& j, const std::string& where) {
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v >= 0 && v <= 2) return static_cast<LanguageType>(v);
    } else if (j.is_string()) {
        for (int i = 0; i < 3; ++i)
            if (j.get<std::string>() == kLanguageTypeNames[i]) return static_cast<LanguageType>(i);
    }
    throw std::runtime_error(
        where + ": \"DebugLang\" must be Chinese, English or Japanese (or 0 to 2), got " + j.dump());
}

// Exists for the side effect of its initialiser; the file's path becomes the `where` of parse
// errors.
const bool kLoader = [] {
    engine::Resources::RegisterLoader<LanguageConfig>(
        {".json"}, [](const std::filesystem::path& f, const std::string&) {
            return LanguageConfig::FromJson(engine::Resources::ReadFile(f), f.string());
        });
    return true;
}();

}  // namespace

// Members left out keep their defaults, while a known member of the wrong type throws, so a caller
// gets a complete config or none.
std::shared_ptr<LanguageConfig> LanguageConfig::FromJson(const std::string& text, const std::string& where) {
    engine::Json j = engine::Content::ParseJson(text, where);
    if (!j.is_object()) throw std::runtime_error(where + ": the language config must be a JSON object");
    auto config = std::make_shared<LanguageConfig>();
    if (j.contains("IsDebug")) {
        if (!j["IsDebug"].is_boolean())
            throw std::runtime_error(where + ": \"IsDebug\" must be true or false");
        config->IsDebug = j["IsDebug"].get<bool>();
    }
    if (j.contains("DebugLang")) config->DebugLang = ReadLanguageType(j["DebugLang"], where);
    if (j.contains("Items")) {
        const engine::Json& items = j["Items"];
        if (!items.is_array()) throw std::runtime_error(where + ": \"Items\" must be a list");
        for (size_t i = 0; i < items.size(); ++i) {
            std::string at = where + ": Items[" + std::to_string(i) + "]";
            const engine::Json& item = items[i];
            if (!item.is_object() || !item.contains("Key") || !item["Key"].is_string())
                throw std::runtime_error(at + " needs a text \"Key\"");
            LanguageItem entry;
            entry.Key = item["Key"].get<std::string>();
            if (item.contains("LangStr")) {
                const engine::Json& texts = item["LangStr"];
                if (!texts.is_array()) throw std::runtime_error(at + ": \"LangStr\" must be a list of texts");
                for (const auto& t : texts) {
                    if (!t.is_string())
                        throw std::runtime_error(at + ": \"LangStr\" must be a list of texts");
                    entry.LangStr.push_back(t.get<std::string>());
                }
            }
            config->Items.push_back(std::move(entry));
        }
    }
    return config;
}

std::shared_ptr<LanguageConfig> LanguageConfig::Instance() {
    if (instance) return instance;
    try {
        instance = engine::Resources::Load<LanguageConfig>("LanguageConfig");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("LanguageConfig: ") + e.what() + "; using the defaults");
    }
    // Still null after a missing asset or a caught error. Caching the defaults means the load
    // isn't retried, nor its error logged again, until Reset.
    if (!instance) instance = std::make_shared<LanguageConfig>();
    return instance;
}

void LanguageConfig::Reset() { instance.reset(); }

LanguageType LanguageConfig::Language() const {
    if (IsDebug) return DebugLang;
    return DeviceLanguage::IsChinese(DeviceLanguage::Current()) ? LanguageType::Chinese
                                                                : LanguageType::English;
}

std::string LanguageConfig::GetLang(const std::string& key) const {
    for (const auto& item : Items) {
        if (item.Key != key) continue;
        // English is index 1, so an item with only one text fails 1 < 1 and yields the key.
        size_t index = static_cast<size_t>(LangIndex());
        return WithLineBreaks(index < item.LangStr.size() ? item.LangStr[index] : key);
    }
    return WithLineBreaks(key);
}
