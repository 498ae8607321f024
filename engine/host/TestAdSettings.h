#pragma once
// Settings of the desktop publisher SDK stand-in (DesktopPublisherSdk), read in this order,
// each overriding the one before:
//   1. the defaults below;
//   2. the content resource "Config/PublisherSdk" (app id, app key, placement ids: made-up
//      values for the desktop, never real credentials);
//   3. "test-ads.json" in the data directory (testers' and tests' choices);
//   4. the environment: RADISH_TEST_ADS=fill|nofill|failshow|closeearly.
// Both files take the same keys, all optional:
//   {"appId": "...", "appKey": "...",
//    "placements": {"rewarded": "...", "interstitial": "...", "native": "..."},
//    "fill": "fill" | "nofill" | "failshow" | "closeearly",
//    "loadDelay": 0.5, "videoSeconds": 5, "interstitialSeconds": 3, "closeEarlySeconds": 1,
//    "gameObject": "__VxTools", "adObject": "AdObject"}
// A broken file or a bad value logs a warning naming the file and the key, and is skipped.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

enum class TestAdOutcome {
    Fill,        // loads, shows, and runs to the end
    NoFill,      // every load fails
    FailShow,    // loads, but every show fails
    CloseEarly,  // loads and shows, but the viewer closes it after closeEarlySeconds
};

struct TestAdSettings {
    std::string appId;
    std::string appKey;
    std::string rewardedPlacement;
    std::string interstitialPlacement;
    std::string nativePlacement;

    TestAdOutcome outcome = TestAdOutcome::Fill;
    float loadDelaySeconds = 0.5f;
    float videoSeconds = 5;
    float interstitialSeconds = 3;
    float closeEarlySeconds = 1;

    // Where the answers go: the start-up handshake to the game's SDK tools object, the
    // advertisement messages to the ad object.
    std::string gameObjectName = "__VxTools";
    std::string adObjectName = "AdObject";

    // The whole chain above.
    static TestAdSettings Load();
    // One layer: applies the keys of `json` read from `source` (named in warnings).
    void Apply(const nlohmann::json& json, const std::string& source);
    // One layer from a file; a missing file changes nothing.
    void ApplyFile(const std::filesystem::path& file);
    // "fill", "nofill", "failshow" or "closeearly"; false for anything else.
    static bool ParseOutcome(const std::string& text, TestAdOutcome& out);
};

}  // namespace engine
