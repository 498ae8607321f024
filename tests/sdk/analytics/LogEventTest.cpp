/*
 * Checks what KelvixAnalyticsManager passes on to each service and what it logs on the way.
 * LogEvent is run over a table of flag, name and label combinations, and the LogEventByUmeng
 * overloads over a table of calls. Both compare the event texts read back from the service files.
 * Those files grow with each call, so a table row gets its own TestWorld and sees just its own
 * events.
 */
#include <gtest/gtest.h>

#include "sdk/analytics/KelvixAnalyticsManager.h"
#include "tests/sdk/analytics/AnalyticsFiles.h"
#include "tests/support/TestWorld.h"

using analytics_test::Events;
using Strings = std::vector<std::string>;

namespace {

// One LogEvent call and the events expected in each service's file. An empty list means that the
// service must receive nothing.
struct LogEventCase {
    KelvixLogType type;
    std::string eventName, label;
    Strings designEvents, tenjinEvents;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to show the row in its
// output, so it has to stay in the same namespace as LogEventCase.
void PrintTo(const LogEventCase& c, std::ostream* os) {
    *os << KelvixLogTypeName(c.type) << " \"" << c.eventName << "\" \"" << c.label << "\"";
}

// Holds no state. It gives the test body and the table below a common suite name, and each row
// then runs as a separate test.
class LogEventFlags : public testing::TestWithParam<LogEventCase> {};

TEST_P(LogEventFlags, ReachOnlyTheServicesFlagged) {
    engine::test::TestWorld w;
    const auto& c = GetParam();
    KelvixAnalyticsManager::Instance()->LogEvent(c.type, c.eventName, c.label);
    EXPECT_EQ(Events("gameanalytics"), c.designEvents);
    EXPECT_EQ(Events("tenjin"), c.tenjinEvents);
}

constexpr auto GA = KelvixLogType::GA;
constexpr auto Tenjin = KelvixLogType::Tenjin;
const std::string kTenjinClient = " {client=KelvixAnalyticsManager}";

// The services join name and label differently: "abc" with "x" becomes "event:abc_x" for
// GameAnalytics but "abcx" for Tenjin. An empty name sends nothing even with both flags set, and
// the value 2 matches neither flag, so that call reaches no service.
INSTANTIATE_TEST_SUITE_P(
    Analytics, LogEventFlags,
    testing::Values(LogEventCase{Tenjin, "abc", "", {}, {"abc" + kTenjinClient}},
                    LogEventCase{GA, "abc", "x", {"event:abc_x"}, {}},
                    LogEventCase{GA | Tenjin, "abc", "x", {"event:abc_x"}, {"abcx" + kTenjinClient}},
                    LogEventCase{GA, "abc", "", {"event:abc"}, {}},
                    LogEventCase{GA | Tenjin, "", "x", {}, {}},
                    LogEventCase{static_cast<KelvixLogType>(2), "abc", "x", {}, {}}));

TEST(LogEvent, LogLineNamesTheFlagsAndTheLabel) {
    engine::test::TestWorld w;
    auto* m = KelvixAnalyticsManager::Instance();
    // With an empty label the log line ends right after "label:". Logged compares whole lines, so
    // trailing text would fail the test.
    m->LogEvent(KelvixLogType::Tenjin, "abc", "");
    m->LogEvent(GA | Tenjin, "abc", "x");
    EXPECT_TRUE(w.Logged(engine::LogLevel::Info,
                         "[KelvixAnalyticsManager] LogEvent, logType : Tenjin , eventName abc label:"));
    EXPECT_TRUE(w.Logged(engine::LogLevel::Info, "Kelvix LogEventWithLabel Tenjin: abc label:"));
    EXPECT_TRUE(w.Logged(engine::LogLevel::Info,
                         "[KelvixAnalyticsManager] LogEvent, logType : GA, Tenjin , eventName abc label:x"));
}

TEST(LogEvent, TypeNames) {
    // GA is bit 1 and Tenjin bit 64, so 65 gives both names. A value with an unknown bit is shown
    // as a plain number, even when known bits are set too: 67 is 65 + 2 and gives "67", not "GA,
    // Tenjin".
    const std::pair<int32_t, std::string> cases[] = {{1, "GA"}, {64, "Tenjin"}, {65, "GA, Tenjin"},
                                                     {0, "0"},  {2, "2"},       {67, "67"}};
    for (const auto& [bits, name] : cases)
        EXPECT_EQ(KelvixLogTypeName(static_cast<KelvixLogType>(bits)), name) << bits;
}

// One call on the manager and the Umeng events it must leave; `what` names the row when it fails.
struct UmengCase {
    std::string what;
    std::function<void(KelvixAnalyticsManager&)> send;
    Strings sent;
};

TEST(LogEventByUmeng, EmptyPartsSuppressTheKeyedForms) {
    const UmengCase cases[] = {
        {"one pair", [](auto& m) { m.LogEventByUmeng("e", "k", "v"); }, {"e {k=v}"}},
        {"empty name", [](auto& m) { m.LogEventByUmeng("", "k", "v"); }, {}},
        {"empty key", [](auto& m) { m.LogEventByUmeng("e", "", "v"); }, {}},
        {"empty value", [](auto& m) { m.LogEventByUmeng("e", "k", ""); }, {}},
        {"two pairs, in order",
         [](auto& m) { m.LogEventByUmeng("e", "z", "1", "a", "2"); },
         {"e {z=1, a=2}"}},
        {"empty second value", [](auto& m) { m.LogEventByUmeng("e", "k1", "v1", "k2", ""); }, {}},
        {"empty first key", [](auto& m) { m.LogEventByUmeng("e", "", "v1", "k2", "v2"); }, {}},
        {"empty name, two pairs", [](auto& m) { m.LogEventByUmeng("", "k1", "v1", "k2", "v2"); }, {}},
        {"no parameters", [](auto& m) { m.LogEventByUmeng("e"); }, {"e"}},
        {"no parameters, empty name", [](auto& m) { m.LogEventByUmeng(""); }, {}},
        {"ad show",
         [](auto& m) { m.LogEventByUmengAdShow("stage_end"); },
         {"ad_button_show {ad_position=stage_end}"}},
        {"ad show, no position", [](auto& m) { m.LogEventByUmengAdShow(""); }, {}},
        {"map",
         [](auto& m) {
             // The map form passes an empty value through as "a=", while the keyed forms above
             // drop the whole event for one. Entries keep the order given, b before a.
             m.LogEventByUmeng("e", UmengParams{{"b", "1"}, {"a", ""}});
         },
         {"e {b=1, a=}"}},
        {"empty map", [](auto& m) { m.LogEventByUmeng("e", UmengParams{}); }, {"e"}},
        {"map with a key twice",
         [](auto& m) {
             // A repeated key drops the whole event; neither the first nor the last value wins.
             m.LogEventByUmeng("e", UmengParams{{"k", "1"}, {"k", "2"}});
         },
         {}},
    };
    for (const auto& c : cases) {
        // A new world per row means a new data directory, so "umeng" holds what this row sent and
        // nothing from the row before.
        engine::test::TestWorld w;
        c.send(*KelvixAnalyticsManager::Instance());
        EXPECT_EQ(Events("umeng"), c.sent) << c.what;
    }
}

TEST(LogEventByUmeng, MapFormLogsItsEntriesAndAnEmptyName) {
    engine::test::TestWorld w;
    auto* m = KelvixAnalyticsManager::Instance();
    m->LogEventByUmeng("e", UmengParams{{"k1", "v1"}, {"k2", "v2"}});
    EXPECT_TRUE(
        w.Logged(engine::LogLevel::Info,
                 "UMENG LOG _eventSort : e ->  (Key = k1, Value = v1 ) ,  (Key = k2, Value = v2 ) , "));
    EXPECT_FALSE(w.LoggedContaining("UMENG Event Sort is Empty!"));

    m->LogEventByUmeng("", UmengParams{{"k", "v"}});
    EXPECT_TRUE(w.Logged(engine::LogLevel::Error, "UMENG Event Sort is Empty!"));
    // The keyed forms stay silent about an empty name.
    w.log.clear();
    // The log has just been cleared, because the error from the map form would otherwise still be
    // found and hide what these two calls do.
    m->LogEventByUmeng("", "k", "v");
    m->LogEventByUmeng("", "k1", "v1", "k2", "v2");
    EXPECT_FALSE(w.LoggedContaining("UMENG Event Sort is Empty!"));
    // Four calls were made, three of them with an empty name, and just the first one left an
    // event.
    EXPECT_EQ(Events("umeng"), Strings{"e {k1=v1, k2=v2}"});
}

TEST(LogEventByUmeng, NoParameterFormLogsTheName) {
    engine::test::TestWorld w;
    KelvixAnalyticsManager::Instance()->LogEventByUmeng("ivrv_ad_show");
    EXPECT_TRUE(w.Logged(engine::LogLevel::Info, "Kelvix LogEventByUmeng _eventSort : ivrv_ad_show"));
}

}  // namespace
