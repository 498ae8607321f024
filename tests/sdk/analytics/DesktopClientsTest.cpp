/*
 * Drives the desktop analytics clients directly and through the managers, then reads back the
 * files they leave in the test world's data directory. The tests pin the exact line format, the
 * split into one file per service, the behaviour when the folder cannot be made, and that keys
 * stay out of files and log. Each test builds its own TestWorld first, because that is what points
 * the clients at a fresh, empty directory.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/host/Host.h"
#include "sdk/analytics/AnalyticsClients.h"
#include "sdk/analytics/AnalyticsKeys.h"
#include "sdk/analytics/AnalyticsLines.h"
#include "sdk/analytics/KelvixAnalyticsManager.h"
#include "sdk/analytics/TenjinManager.h"
#include "tests/sdk/analytics/AnalyticsFiles.h"
#include "tests/support/TestWorld.h"

using analytics_test::FileText;
using analytics_test::Lines;

namespace {

struct FixedClock {
    // The instant has a fraction of 250 ms, so the expected "09:30:00.250Z" also proves that
    // milliseconds are written.
    FixedClock() {
        using namespace std::chrono;
        // 2024-05-01 09:30:00.250 UTC
        engine::Host::SetClock([] { return system_clock::time_point(milliseconds(1714555800250)); });
    }
    // The clock belongs to the host, not to the test world, so the frozen time has to be taken out
    // here or it would leak into later tests.
    ~FixedClock() { engine::Host::SetClock({}); }
};

TEST(DesktopClients, OneLinePerCallOnDiskBeforeTheCallReturns) {
    engine::test::TestWorld w;
    FixedClock clock;
    auto& umeng = AnalyticsClients::Umeng();
    umeng.Event("a");
    // Read while nothing has been closed or destroyed: the line is already in the file.
    ASSERT_EQ(Lines("umeng").size(), 1u);
    // "z" is given before "a" to show that parameters keep the caller's order instead of being
    // sorted. The value holds quotes, which must come back escaped, and a three-byte UTF-8
    // character, which must survive unchanged.
    umeng.Event("b", {{"z", "1"}, {"a", "\"quoted\" \xE4\xB8\xAD"}});
    umeng.SetLogEnabled(false);

    const auto lines = Lines("umeng");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(
        lines[0].dump(),
        R"({"time":"2024-05-01T09:30:00.250Z","service":"umeng","call":"event","event":"a","parameters":{}})");
    EXPECT_EQ(lines[1]["parameters"].dump(), R"({"z":"1","a":"\"quoted\" 中"})");
    EXPECT_EQ(
        lines[2].dump(),
        R"({"time":"2024-05-01T09:30:00.250Z","service":"umeng","call":"setLogEnabled","parameters":{"enabled":"false"}})");
    EXPECT_EQ(FileText("umeng").back(), '\n');
}

TEST(DesktopClients, EachServiceHasItsFile) {
    engine::test::TestWorld w;
    AnalyticsClients::Umeng().Event("u");
    AnalyticsClients::GameAnalytics().NewDesignEvent("event:g");
    AnalyticsClients::Tenjin(AnalyticsKeys::TenjinManagerKey()).SendEvent("t");
    // A key that belongs to neither manager is written as client "other", so the file tells
    // callers apart without holding the key itself.
    AnalyticsClients::Tenjin("SOMEOTHERKEY").Connect();
    EXPECT_EQ(analytics_test::Events("umeng"), std::vector<std::string>{"u"});
    EXPECT_EQ(analytics_test::Events("gameanalytics"), std::vector<std::string>{"event:g"});
    const auto tenjin = Lines("tenjin");
    ASSERT_EQ(tenjin.size(), 2u);
    EXPECT_EQ(tenjin[0]["parameters"]["client"], "TenjinManager");
    EXPECT_EQ(tenjin[1]["call"], "connect");
    EXPECT_EQ(tenjin[1]["parameters"]["client"], "other");
}

TEST(DesktopClients, AnUnwritableFolderIsReportedAndTheGameGoesOn) {
    engine::test::TestWorld w;
    // A plain file where the analytics folder should be.
    std::ofstream(w.dataDir / "analytics") << "in the way";
    // The folder cannot be created over the plain file, so the write fails. The second call checks
    // that a client which has already failed once still returns normally.
    EXPECT_NO_THROW(AnalyticsClients::Umeng().Event("a"));
    EXPECT_NO_THROW(AnalyticsClients::Umeng().Event("b"));
    EXPECT_TRUE(w.LoggedContaining("Analytics: cannot write " + AnalyticsLines::FileOf("umeng").string()));
}

// Every call that hands the clients a credential, then every file and the log searched for it.
TEST(DesktopClients, NoCredentialIsWrittenOrLogged) {
    engine::test::TestWorld w;
    const std::string keys[] = {AnalyticsKeys::UMENG_APPKEY(), AnalyticsKeys::GA_gameKey(),
                                AnalyticsKeys::GA_secretKey(), AnalyticsKeys::TenjinManagerKey(),
                                AnalyticsKeys::TENJIN_KEY()};
    auto* manager = KelvixAnalyticsManager::Instance();
    manager->Init();
    manager->InitTenjin();
    manager->LogEvent(KelvixLogType::GA | KelvixLogType::Tenjin, "e", "l");
    // The manager and this component use different Tenjin keys, so both paths have to run before
    // the search. The frames stepped next give the component time to start.
    engine::GameObject::Create("tenjin")->AddComponent<TenjinManager>();
    w.Step(2);

    // Without these two checks the search below could pass simply because nothing had been
    // written.
    ASSERT_FALSE(Lines("tenjin").empty());
    ASSERT_FALSE(Lines("gameanalytics").empty());
    const std::string written = FileText("umeng") + FileText("gameanalytics") + FileText("tenjin");
    for (const auto& key : keys) {
        // An empty key would be found at position 0 of any text, so the search would report a leak
        // that is none. Stop here with the real cause instead.
        ASSERT_FALSE(key.empty()) << "the desktop settings should hold every key";
        EXPECT_EQ(written.find(key), std::string::npos) << "a key is in the analytics files";
        EXPECT_FALSE(w.LoggedContaining(key)) << "a key is in the log";
    }
}

}  // namespace
