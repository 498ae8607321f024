/*
 * Builds the test advertisement settings by layering sources over the defaults. Load applies a
 * content resource, then a file in the data directory, then an environment variable, so a later
 * source wins key by key. ApplyFile parses a file and passes it to Apply, which hands single keys
 * to ReadText, ReadSeconds and ParseOutcome. A key that is absent or has a bad value leaves the
 * field as the earlier layer set it, and bad values are logged.
 */
#include "engine/host/TestAdSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/host/Host.h"

namespace engine {
namespace {

void ReadText(const nlohmann::json& j, const char* key, std::string& out, const std::string& source) {
    // Needed before indexing: [] on a const JSON object requires the key to exist.
    if (!j.contains(key)) return;
    if (j[key].is_string())
        out = j[key].get<std::string>();
    else
        Log::Warning(source + ": \"" + key + "\" must be text, got " + j[key].dump() + "; ignored");
}

// Zero is allowed and negatives are refused: with the default of 0.5, a "loadDelay" of -1 logs a
// warning and leaves 0.5 in place.
void ReadSeconds(const nlohmann::json& j, const char* key, float& out, const std::string& source) {
    if (!j.contains(key)) return;
    if (j[key].is_number() && j[key].get<double>() >= 0)
        out = j[key].get<float>();
    else
        Log::Warning(source + ": \"" + key + "\" must be a number of seconds (0 or more), got " +
                     j[key].dump() + "; ignored");
}

}  // namespace

// Matches exactly, including case, so "NoFill" is refused. `out` is written only on a match, which
// lets callers pass the live field and keep its old value on failure.
bool TestAdSettings::ParseOutcome(const std::string& text, TestAdOutcome& out) {
    static const std::pair<const char*, TestAdOutcome> kNames[] = {
        {"fill", TestAdOutcome::Fill},
        {"nofill", TestAdOutcome::NoFill},
        {"failshow", TestAdOutcome::FailShow},
        {"closeearly", TestAdOutcome::CloseEarly},
    };
    for (auto& [name, value] : kNames)
        if (text == name) {
            out = value;
            return true;
        }
    return false;
}

void TestAdSettings::Apply(const nlohmann::json& j, const std::string& source) {
    if (!j.is_object()) {
        Log::Warning(source + ": expected an object of settings, got " + std::string(j.type_name()) +
                     "; ignored");
        return;
    }
    ReadText(j, "appId", appId, source);
    ReadText(j, "appKey", appKey, source);
    if (j.contains("placements")) {
        const auto& p = j["placements"];
        if (p.is_object()) {
            // The longer source name makes a warning show that the key sits inside "placements",
            // not at the top level.
            ReadText(p, "rewarded", rewardedPlacement, source + " placements");
            ReadText(p, "interstitial", interstitialPlacement, source + " placements");
            ReadText(p, "native", nativePlacement, source + " placements");
        } else {
            Log::Warning(source + ": \"placements\" must be an object; ignored");
        }
    }
    if (j.contains("fill")) {
        // The type test must come first, because get<std::string>() throws on other kinds and
        // ApplyFile catches parse errors only.
        if (!j["fill"].is_string() || !ParseOutcome(j["fill"].get<std::string>(), outcome))
            Log::Warning(source +
                         ": \"fill\" must be \"fill\", \"nofill\", \"failshow\" or \"closeearly\", got " +
                         j["fill"].dump() + "; ignored");
    }
    ReadSeconds(j, "loadDelay", loadDelaySeconds, source);
    ReadSeconds(j, "videoSeconds", videoSeconds, source);
    ReadSeconds(j, "interstitialSeconds", interstitialSeconds, source);
    ReadSeconds(j, "closeEarlySeconds", closeEarlySeconds, source);
    ReadText(j, "gameObject", gameObjectName, source);
    ReadText(j, "adObject", adObjectName, source);
}

void TestAdSettings::ApplyFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened is passed over silently, since both files are optional; an
    // empty one does reach the parser and is reported as not JSON.
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j;
    try {
        // The last two arguments make errors throw and let the file contain comments.
        j = nlohmann::json::parse(text.str(), nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        Log::Warning(file.string() + ": not JSON (" + e.what() + "); ignored");
        return;
    }
    Apply(j, file.string());
}

TestAdSettings TestAdSettings::Load() {
    TestAdSettings s;
    if (auto path = Resources::Resolve(typeid(TextAsset), "Config/PublisherSdk")) s.ApplyFile(*path);
    s.ApplyFile(Host::DataDirectory() / "test-ads.json");
    // An unset or empty variable changes nothing. It overrides the outcome alone: with "nofill" in
    // the file and closeearly here, the result is CloseEarly with the file's other settings kept.
    if (const char* v = std::getenv("RADISH_TEST_ADS"); v && *v) {
        if (!ParseOutcome(v, s.outcome))
            Log::Warning(std::string("RADISH_TEST_ADS must be fill, nofill, failshow or closeearly, got \"") +
                         v + "\"; ignored");
    }
    return s;
}

}  // namespace engine
