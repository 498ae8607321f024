/*
 * Checks how the analytics services start: the order of KelvixAnalyticsManager::Init, the
 * GameAnalytics object, the remote config hook, the Tenjin connections and the reading of the
 * keys. Init takes its outside steps as functions, and the tests pass in recorders that note how
 * many lines each service had written when they ran. That turns the order of the start into text
 * that can be compared. The key test points the content roots at its own settings file and reloads
 * the keys.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/host/Host.h"
#include "sdk/analytics/AnalyticsKeys.h"
#include "sdk/analytics/GameAnalytics.h"
#include "sdk/analytics/KelvixAnalyticsManager.h"
#include "sdk/analytics/TenjinManager.h"
#include "tests/sdk/analytics/AnalyticsFiles.h"
#include "tests/support/TestWorld.h"

using analytics_test::Events;
using analytics_test::Lines;
using Strings = std::vector<std::string>;

namespace {

// The start's steps that belong to the SDK layer are stand-ins here.
struct StartUp : testing::Test {
    // GoogleTest makes a new fixture for each test, so each one starts with an empty data
    // directory and no recorded steps.
    engine::test::TestWorld w;
    Strings steps;

    // A step that notes its name and how far the services had started when it ran.
    std::function<void()> Step(const std::string& name) {
        // The name is captured by value because the function outlives the reference passed in.
        // `this` stays valid as the fixture lives until the test is over.
        return [this, name] {
            steps.push_back(name + " umeng:" + std::to_string(Lines("umeng").size()) +
                            " ga:" + std::to_string(Lines("gameanalytics").size()));
        };
    }
};

TEST_F(StartUp, InitRunsItsStepsInOrderAndLeavesTenjinUnconnected) {
    KelvixAnalyticsManager::Instance()->Init({.onlineParamsInitData = Step("InitData"),
                                              .onlineParamsInit = Step("Init"),
                                              .check2DaysLogin = Step("Check2DaysLogin"),
                                              .saveFirstLoginTime = Step("SaveFirstLoginTime")});

    // InitData runs before either service has written a line. The other three run after both have
    // started: Umeng's 2 lines are start and setLogEnabled, GameAnalytics' 3 are begin, setBuild
    // and initialize.
    EXPECT_EQ(steps, (Strings{"InitData umeng:0 ga:0", "Init umeng:2 ga:3", "Check2DaysLogin umeng:2 ga:3",
                              "SaveFirstLoginTime umeng:2 ga:3"}));
    std::vector<std::pair<std::string, std::string>> calls;
    // The files are read one after the other, so this list proves the order of calls within a
    // service, not between the two. The recorded steps above cover the rest.
    for (const auto& l : Lines("umeng")) calls.emplace_back(l["call"], l["parameters"].dump());
    for (const auto& l : Lines("gameanalytics")) calls.emplace_back(l["call"], l["parameters"].dump());
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, std::string>>{
                         {"start", R"({"channel":"Android"})"},
                         {"setLogEnabled", R"({"enabled":"false"})"},
                         {"begin", "{}"},
                         {"setBuild", R"({"build":")" + engine::Host::AppVersion() + "\"}"},
                         {"initialize", "{}"}}));
    // Init leaves Tenjin alone; it connects through calls of its own.
    EXPECT_TRUE(Lines("tenjin").empty());
    EXPECT_TRUE(w.Logged(engine::LogLevel::Info, "[KelvixAnalyticsManager] Init"));
    EXPECT_TRUE(w.Logged(engine::LogLevel::Info, "[KelvixAnalyticsManager] GA: init :Application.version=" +
                                                     engine::Host::AppVersion()));
}

TEST_F(StartUp, GameAnalyticsObjectIsMadeUnderTheManagerOnce) {
    auto* manager = KelvixAnalyticsManager::Instance();
    manager->InitGA();
    auto* ga = engine::FindObjectOfType<GameAnalytics>();
    ASSERT_NE(ga, nullptr);
    EXPECT_EQ(ga->gameObject()->name(), "GameAnalytics");
    EXPECT_EQ(ga->transform()->parent(), manager->transform());
    EXPECT_NE(ga->GetComponent<GA_SpecialEvents>(), nullptr);

    // The second call finds the object already there, so it logs a warning and the scene still
    // holds one. The client calls are made again all the same, giving 2 x 3 = 6 lines.
    manager->InitGA();
    EXPECT_EQ(engine::FindObjectsOfType<GameAnalytics>().size(), 1u);
    EXPECT_TRUE(w.Logged(engine::LogLevel::Warning,
                         "A GameAnalytics object already exists in this scene - you should never have more "
                         "than one per scene!"));
    // The client is initialised either way.
    EXPECT_EQ(Lines("gameanalytics").size(), 6u);
}

TEST_F(StartUp, RemoteConfigIsParsedByTheSdkLayer) {
    // Just the parse function is given here, so Init also has to cope with the other steps left
    // unset.
    KelvixAnalyticsManager::Instance()->Init({.parseGameOnlineConfig = Step("parse")});
    EXPECT_TRUE(steps.empty()) << "parsed only when the remote config arrives";
    KelvixAnalyticsManager::Instance()->GetRemoteConfigOnline();
    // The counts are those that Init leaves behind, so fetching the remote config has written
    // nothing to either service before the parser runs.
    EXPECT_EQ(steps, Strings{"parse umeng:2 ga:3"});
    EXPECT_TRUE(w.Logged(engine::LogLevel::Info, "[KelvixAnalyticsManager] get remote config from online"));
}

TEST_F(StartUp, TenjinConnectsWithEachKeyWhereItIsAskedFor) {
    KelvixAnalyticsManager::Instance()->InitTenjinInner();
    EXPECT_TRUE(w.Logged(engine::LogLevel::Info, "[KelvixAnalyticsManager] init tenjin inner"));
    // The manager has connected once by now. This component adds two connections over its first
    // frame and the pause and resume that follow, both under its own client name.
    auto* tenjin = engine::GameObject::Create("Tenjin")->AddComponent<TenjinManager>();
    w.Step();
    tenjin->OnApplicationPause(true);
    tenjin->OnApplicationPause(false);

    Strings connects;
    for (const auto& l : Lines("tenjin"))
        connects.push_back(l["call"].get<std::string>() + " " + l["parameters"]["client"].get<std::string>());
    EXPECT_EQ(connects,
              (Strings{"connect KelvixAnalyticsManager", "connect TenjinManager", "connect TenjinManager"}));
    EXPECT_EQ(TenjinManager::TENJIN_API_KEY(), AnalyticsKeys::TenjinManagerKey());
    // The keys have to differ, or the client names in the file could not tell the two apart.
    EXPECT_NE(AnalyticsKeys::TenjinManagerKey(), AnalyticsKeys::TENJIN_KEY());
}

// Broken settings name the file and the setting, never the value, and read as empty.
TEST_F(StartUp, MalformedKeysAreReportedWithoutTheirValue) {
    const auto root = w.dataDir / "content";
    std::filesystem::create_directories(root / "Config");
    // Each setting breaks a different rule: appKey has the right 24 characters but in upper case,
    // gameKey is a number, managerApiKey has 8 characters instead of 32, and analyticsApiKey is
    // absent. secretKey is valid and must still be read, so one bad setting does not spoil its
    // neighbours. The temporary stream closes at the end of the statement, so the file is complete
    // before the reload.
    std::ofstream(root / "Config" / "PublisherSdk.json") << R"({"analytics": {
        "umeng": {"appKey": "0000AAAA1111BBBB2222CCCC"},
        "gameAnalytics": {"gameKey": 42, "secretKey": "00000000000000000000feedfacefeedfaceface"},
        "tenjin": {"managerApiKey": "SHORTKEY"}}})";
    // The new root replaces the ones set by TestWorld, so the settings written above are the ones
    // found. It must be set before the reload.
    engine::Resources::SetRoots({root});
    AnalyticsKeys::Reload();
    const std::string file = (root / "Config" / "PublisherSdk.json").string();

    EXPECT_EQ(AnalyticsKeys::UMENG_APPKEY(), "");
    EXPECT_EQ(AnalyticsKeys::GA_gameKey(), "");
    EXPECT_EQ(AnalyticsKeys::GA_secretKey(), "00000000000000000000feedfacefeedfaceface");
    EXPECT_EQ(AnalyticsKeys::TenjinManagerKey(), "");
    EXPECT_EQ(AnalyticsKeys::TENJIN_KEY(), "");
    const Strings errors = {
        file + ": \"analytics/umeng/appKey\" must be 24 lower-case hexadecimal digits",
        file + ": \"analytics/gameAnalytics/gameKey\" must be text, got number",
        file + ": \"analytics/tenjin/managerApiKey\" must be 32 upper-case letters and digits",
        file + ": \"analytics/tenjin/analyticsApiKey\" is missing",
    };
    for (const auto& e : errors) EXPECT_TRUE(w.Logged(engine::LogLevel::Error, e)) << e;
    // The search uses just the start of the bad value, so a shortened copy in the log would be
    // caught too.
    EXPECT_FALSE(w.LoggedContaining("0000AAAA")) << "a bad key's value is in the log";
    EXPECT_FALSE(w.LoggedContaining("SHORTKEY")) << "a bad key's value is in the log";

    // A device build without the file still starts.
    engine::Resources::SetRoots({w.dataDir / "nothing"});
    AnalyticsKeys::Reload();
    EXPECT_EQ(AnalyticsKeys::UMENG_APPKEY(), "");
    EXPECT_TRUE(w.LoggedContaining("the analytics services start without keys"));
    AnalyticsKeys::Reload();  // the next test reads the game's settings again
}

}  // namespace
