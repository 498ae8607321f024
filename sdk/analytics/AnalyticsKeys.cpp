/*
 * Loads the analytics credentials on the first request and serves them from memory afterwards. The
 * getters go through Get, which fills one Keys record by calling Read for each setting. Read
 * stores a value only after its presence, type, length and characters have passed, so one bad
 * setting leaves its own field empty and the others still load.
 */
#include "sdk/analytics/AnalyticsKeys.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

constexpr const char* kResource = "Config/PublisherSdk";

struct Keys {
    std::string umeng, gaGame, gaSecret, tenjinManager, tenjinAnalytics;
};

// Capitals fail: 'a' passes and 'A' does not.
bool LowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool UpperAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// Reads "analytics/<group>/<name>" and checks its form; the value never reaches the log.
void Read(const nlohmann::json& root, const std::string& file, const char* group, const char* name,
          size_t length, bool (*valid)(char), const char* form, std::string& out) {
    const std::string setting = std::string("analytics/") + group + "/" + name;
    const nlohmann::json* at = &root;
    // Goes down one level per part, for example "analytics", then "umeng", then "appKey". A level
    // that is not an object counts as missing, like an absent name.
    for (const char* part : {"analytics", group, name}) {
        if (!at->is_object() || !at->contains(part)) {
            engine::Log::Error(file + ": \"" + setting + "\" is missing");
            return;
        }
        at = &(*at)[part];
    }
    if (!at->is_string()) {
        engine::Log::Error(file + ": \"" + setting + "\" must be text, got " + at->type_name());
        return;
    }
    const auto text = at->get<std::string>();
    // For the Umeng key, 23 digits fail on length, and 24 characters with one capital fail on
    // form.
    if (text.size() != length || !std::all_of(text.begin(), text.end(), valid)) {
        engine::Log::Error(file + ": \"" + setting + "\" must be " + std::to_string(length) + " " + form);
        return;
    }
    out = text;
}

// Shared by Get, which fills the record, and Reload, which empties it.
std::unique_ptr<Keys>& Loaded() {
    static std::unique_ptr<Keys> keys;
    return keys;
}

const Keys& Get() {
    auto& k = Loaded();
    if (k) return *k;
    // Stored before anything can fail, so a missing or broken file is reported once; later reads
    // return the empty record until Reload.
    k = std::make_unique<Keys>();
    auto file = engine::Resources::Resolve(typeid(engine::TextAsset), kResource);
    if (!file) {
        engine::Log::Error(std::string("AnalyticsKeys: the publisher settings \"") + kResource +
                           "\" are missing; the analytics services start without keys");
        return *k;
    }
    const std::string name = file->string();
    nlohmann::json j;
    try {
        // The last two arguments make a syntax error throw and allow comments in the file.
        j = nlohmann::json::parse(engine::Resources::ReadFile(*file), nullptr, true, true);
    } catch (const std::exception& e) {
        engine::Log::Error(name + ": not JSON (" + e.what() + "); the analytics services start without keys");
        return *k;
    }
    Read(j, name, "umeng", "appKey", 24, LowerHex, "lower-case hexadecimal digits", k->umeng);
    Read(j, name, "gameAnalytics", "gameKey", 32, LowerHex, "lower-case hexadecimal digits", k->gaGame);
    Read(j, name, "gameAnalytics", "secretKey", 40, LowerHex, "lower-case hexadecimal digits", k->gaSecret);
    Read(j, name, "tenjin", "managerApiKey", 32, UpperAlnum, "upper-case letters and digits",
         k->tenjinManager);
    Read(j, name, "tenjin", "analyticsApiKey", 32, UpperAlnum, "upper-case letters and digits",
         k->tenjinAnalytics);
    return *k;
}

}  // namespace

const std::string& AnalyticsKeys::UMENG_APPKEY() { return Get().umeng; }
const std::string& AnalyticsKeys::GA_gameKey() { return Get().gaGame; }
const std::string& AnalyticsKeys::GA_secretKey() { return Get().gaSecret; }
const std::string& AnalyticsKeys::TenjinManagerKey() { return Get().tenjinManager; }
const std::string& AnalyticsKeys::TENJIN_KEY() { return Get().tenjinAnalytics; }
// Destroys the record, so references returned by the getters earlier must not be used after this.
void AnalyticsKeys::Reload() { Loaded().reset(); }
