/*
 * Serves the publisher's ids and addresses from one process-wide Settings object that the first
 * getter call fills from a JSON file. Get does the loading, Read copies one text at a time, and
 * the getters return references into that object. When the file is missing or cannot be parsed,
 * the object stays in place with empty texts, and no new attempt is made until Reload. The
 * analytics keys take another path and are passed through from AnalyticsKeys.
 */
#include "sdk/StaticStringsKey.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "sdk/analytics/AnalyticsKeys.h"

namespace {

constexpr const char* kResource = "Config/PublisherSdk";

struct Settings {
    std::string appId, appKey, interstitial, rewarded, splash;
    std::string gadValue, appleAppId, applicationId, reviewUrl;
    std::string userAgreementUrl, privacyUrl, childrenPrivacyUrl, qqGroupUrl, moreGamesUrl;
};

// Reads one text at `path` ("store/reviewUrl"); a missing key leaves it empty, a value of
// the wrong kind is reported with the file and the key.
void Read(const nlohmann::json& root, const std::string& file, std::initializer_list<const char*> path,
          std::string& out) {
    // Descends one object level per path part. For {"store", "reviewUrl"} it goes from the root to
    // "store" to the text, while `name` grows from "store" to "store/reviewUrl" for the error
    // message.
    const nlohmann::json* at = &root;
    std::string name;
    for (const char* part : path) {
        name += name.empty() ? part : std::string("/") + part;
        // Must come before the lookup below, because operator[] on a const JSON object requires
        // the key to exist. A parent that is not an object ends the walk quietly, like a missing
        // key.
        if (!at->is_object() || !at->contains(part)) return;
        at = &(*at)[part];
    }
    // An explicit null counts as the wrong kind and is reported as "got null". The message names
    // the type and leaves out the value.
    if (at->is_string())
        out = at->get<std::string>();
    else
        engine::Log::Error(file + ": \"" + name + "\" must be text, got " + std::string(at->type_name()));
}

// A function-local static is built on first use, so it does not depend on the initialisation order
// between source files. A null pointer means that nothing has been loaded yet.
std::unique_ptr<Settings>& Loaded() {
    static std::unique_ptr<Settings> settings;
    return settings;
}

const Settings& Get() {
    auto& s = Loaded();
    if (s) return *s;
    // Stored before the file is touched, so the early returns below leave an empty but non-null
    // object. Later getters then return at the check above instead of reading and logging again.
    s = std::make_unique<Settings>();
    auto file = engine::Resources::Resolve(typeid(engine::TextAsset), kResource);
    if (!file) {
        engine::Log::Error(std::string("StaticStringsKey: the publisher settings \"") + kResource +
                           "\" are missing; the SDK layer runs without ids");
        return *s;
    }
    nlohmann::json j;
    try {
        // The arguments after the text mean no parser callback, exceptions on syntax errors (the
        // catch below relies on them) and comments allowed in the file.
        j = nlohmann::json::parse(engine::Resources::ReadFile(*file), nullptr, true, true);
    } catch (const std::exception& e) {
        engine::Log::Error(file->string() + ": not JSON (" + e.what() + "); the SDK layer runs without ids");
        return *s;
    }
    const std::string name = file->string();
    Read(j, name, {"appId"}, s->appId);
    Read(j, name, {"appKey"}, s->appKey);
    Read(j, name, {"placements", "interstitial"}, s->interstitial);
    Read(j, name, {"placements", "rewarded"}, s->rewarded);
    Read(j, name, {"placements", "splash"}, s->splash);
    Read(j, name, {"gadValue"}, s->gadValue);
    Read(j, name, {"store", "appleAppId"}, s->appleAppId);
    Read(j, name, {"store", "applicationId"}, s->applicationId);
    Read(j, name, {"store", "reviewUrl"}, s->reviewUrl);
    Read(j, name, {"pages", "userAgreement"}, s->userAgreementUrl);
    Read(j, name, {"pages", "privacy"}, s->privacyUrl);
    Read(j, name, {"pages", "childrenPrivacy"}, s->childrenPrivacyUrl);
    Read(j, name, {"pages", "qqGroup"}, s->qqGroupUrl);
    Read(j, name, {"pages", "moreGames"}, s->moreGamesUrl);
    return *s;
}

}  // namespace

const std::string& StaticStringsKey::TOPON_APPID() { return Get().appId; }
const std::string& StaticStringsKey::TOPON_APPKEY() { return Get().appKey; }
const std::string& StaticStringsKey::IntersUnitId() { return Get().interstitial; }
const std::string& StaticStringsKey::RewardVideoUnitId() { return Get().rewarded; }
const std::string& StaticStringsKey::OpenscreenId() { return Get().splash; }
const std::string& StaticStringsKey::GADValue() { return Get().gadValue; }
const std::string& StaticStringsKey::APPLE_APP_ID() { return Get().appleAppId; }
const std::string& StaticStringsKey::ApplicationId() { return Get().applicationId; }
const std::string& StaticStringsKey::REVIEW_URL() { return Get().reviewUrl; }
const std::string& StaticStringsKey::UserAgreementUrl() { return Get().userAgreementUrl; }
const std::string& StaticStringsKey::PrivacyUrl() { return Get().privacyUrl; }
const std::string& StaticStringsKey::ChildrenPrivacyUrl() { return Get().childrenPrivacyUrl; }
const std::string& StaticStringsKey::QQGroupUrl() { return Get().qqGroupUrl; }
const std::string& StaticStringsKey::MoreGamesUrl() { return Get().moreGamesUrl; }

const std::string& StaticStringsKey::UMENG_APPKEY() { return AnalyticsKeys::UMENG_APPKEY(); }
const std::string& StaticStringsKey::GA_gameKey() { return AnalyticsKeys::GA_gameKey(); }
const std::string& StaticStringsKey::GA_secretKey() { return AnalyticsKeys::GA_secretKey(); }
const std::string& StaticStringsKey::TENJIN_KEY() { return AnalyticsKeys::TENJIN_KEY(); }

// Destroys the Settings object, so references taken from the getters before this call must be
// fetched again.
void StaticStringsKey::Reload() { Loaded().reset(); }
