/*
 * Checks how configured texts are found by key and language, how broken JSON is reported, and how
 * device tags are sorted into kinds. Some tests parse JSON directly, while others write
 * LanguageConfig.json into the world's data folder and ask LanguageTool, which keeps its first
 * load until ResetConfig. Each LangWorld sets the device language and clears that cached
 * configuration at both ends of its life.
 */
#include <gtest/gtest.h>

#include "game/lang/DeviceLanguage.h"
#include "game/lang/LanguageConfig.h"
#include "tests/game/lang/LangTestWorld.h"

namespace {

TEST(LanguageConfigTest, ItemsAnswerInTheDevicesLanguageOrTheDebugOne) {
    langtest::LangWorld w("zh-HK");
    // In this raw string \\n is a JSON escape for a backslash and an n, so the line break expected
    // below is made after parsing.
    auto config = LanguageConfig::FromJson(R"({
        // comments are allowed
        "Items": [{"Key": "Title", "LangStr": ["萝卜\\n攀登", "Radish Ascent", "だいこんのぼり"]},
                  {"Key": "Title", "LangStr": ["second", "second", "second"]},
                  {"Key": "Short", "LangStr": ["只有中文"]}]})",
                                           "test");
    EXPECT_EQ(config->LangIndex(), 0);
    EXPECT_EQ(config->GetLang("Title"), "萝卜\n攀登") << "the first item, line breaks applied";
    // The same config object answers differently now, so the language is looked up at each call
    // and not fixed when parsing.
    engine::Host::SetDeviceLanguageOverride("en-GB");
    EXPECT_EQ(config->GetLang("Title"), "Radish Ascent");
    EXPECT_EQ(config->GetLang("Short"), "Short") << "no text for the language: the key";
    EXPECT_EQ(config->GetLang("Nothing"), "Nothing");
    // The device is still en-GB; the debug language overrides it.
    config->IsDebug = true;
    config->DebugLang = LanguageType::Japanese;
    EXPECT_EQ(config->GetLang("Title"), "だいこんのぼり");
}

TEST(LanguageConfigTest, BrokenConfigNamesTheMemberAndFallsBackToDefaults) {
    const std::pair<const char*, const char*> cases[] = {
        {R"([1, 2])", "must be a JSON object"},
        {R"({"IsDebug": "yes"})", "\"IsDebug\""},
        {R"({"DebugLang": "Klingon"})", "\"DebugLang\""},
        {R"({"DebugLang": 3})", "\"DebugLang\""},
        {R"({"Items": {}})", "\"Items\""},
        {R"({"Items": [{"LangStr": []}]})", "Items[0]"},
        {R"({"Items": [{"Key": "a"}, {"Key": "b", "LangStr": [1]}]})", "Items[1]"},
    };
    for (auto [json, member] : cases) {
        SCOPED_TRACE(json);
        try {
            // Called directly, the parser throws, and the message must name both the source and
            // the faulty member.
            LanguageConfig::FromJson(json, "content/LanguageConfig.json");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("content/LanguageConfig.json"), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(member), std::string::npos) << e.what();
        }
    }
    langtest::LangWorld w("zh");
    // Through LanguageTool the same kind of mistake is logged instead of thrown.
    w.Write("LanguageConfig.json", R"({"IsDebug": true, "DebugLang": "Klingon"})");
    EXPECT_EQ(LanguageTool::GetLanguageType(), LanguageType::Chinese) << "defaults: the device decides";
    EXPECT_TRUE(w.LoggedContaining("DebugLang"));
}

TEST(LanguageConfigTest, LoadedOnceAndCached) {
    langtest::LangWorld w("en");
    // Chinese on an English device can only come from this file.
    w.Write("LanguageConfig.json", R"({"IsDebug": true, "DebugLang": 0})");
    EXPECT_EQ(LanguageTool::GetLanguageType(), LanguageType::Chinese);
    w.Write("LanguageConfig.json", R"({"IsDebug": false})");
    EXPECT_EQ(LanguageTool::GetLanguageType(), LanguageType::Chinese) << "the first load is kept";
    LanguageTool::ResetConfig();
    EXPECT_EQ(LanguageTool::GetLanguageType(), LanguageType::English);
}

// A script outranks a region, so zh-Hant-CN is traditional. Case and the separator do not matter,
// but the language part must match whole: "jav" is not Japanese.
TEST(DeviceLanguageTest, TagsByScriptThenRegion) {
    const std::pair<const char*, DeviceLanguageKind> cases[] = {
        {"ja", DeviceLanguageKind::Japanese},
        {"JA_jp", DeviceLanguageKind::Japanese},
        {"jav", DeviceLanguageKind::Other},
        {"zh-Hant-CN", DeviceLanguageKind::TraditionalChinese},
        {"zh-Hans-HK", DeviceLanguageKind::SimplifiedChinese},
        {"zh_tw", DeviceLanguageKind::TraditionalChinese},
        {"zh-yue", DeviceLanguageKind::PlainChinese},
        {"zhx", DeviceLanguageKind::Other},
        {"", DeviceLanguageKind::Other},
    };
    for (auto [tag, kind] : cases) EXPECT_EQ(DeviceLanguage::Classify(tag), kind) << tag;
}

}  // namespace
