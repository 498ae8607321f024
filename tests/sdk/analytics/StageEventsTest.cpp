/*
 * Checks the stage, reward-ad and Tenjin events that game code sends through
 * SDKUtilityToolAnalytics and KelvixStageCommonEvent. Stage time is measured in game time, so the
 * tests choose a frame length, step a known number of frames and compare the reported seconds. The
 * start event sets the point from which the time event counts, which makes the order of the calls
 * matter. Results are read back as event texts from the services' files.
 */
#include <gtest/gtest.h>

#include "sdk/analytics/KelvixStageCommonEvent.h"
#include "sdk/analytics/SDKCommonConst.h"
#include "sdk/analytics/SDKUtilityToolAnalytics.h"
#include "tests/sdk/analytics/AnalyticsFiles.h"
#include "tests/support/TestWorld.h"

using analytics_test::Events;
using Strings = std::vector<std::string>;

namespace {

// A frame length, the frames run before the stage starts and within it, and the seconds the time
// event must report.
struct TimeCase {
    float frameDelta;
    int framesBefore, framesInStage;
    std::string timeLong;
};

// Frame steps that sum exactly (0.25) and ones that do not (0.1f), so rounding up is seen on
// both sides of a whole second.
TEST(StageTime, WholeSecondsSinceTheStartRoundedUp) {
    const TimeCase cases[] = {
        {0.1f, 30, 122, "13"},  // 12.2 s
        {0.25f, 8, 48, "12"},   // exactly 12 s
        {0.25f, 4, 0, "0"},     // reported in the frame it began
        {0.25f, 0, 1, "1"},     // a quarter of a second
    };
    for (const auto& c : cases) {
        engine::test::TestWorld w(c.frameDelta);
        // These frames put the stage start away from game time zero. In the second row they take 2
        // s, so a count from zero would report 14 instead of 12.
        w.Step(c.framesBefore);
        SDKUtilityToolAnalytics::GameStartLogEvent(5);
        // In the first row 122 frames of 0.1 s make 12.2 s, which rounds up to 13. In the second,
        // 48 frames of 0.25 s make exactly 12, which must not become 13.
        w.Step(c.framesInStage);
        SDKUtilityToolAnalytics::GameSuccessLogEvent(5);
        SDKUtilityToolAnalytics::GameTimeLogEvent(5, 0);
        EXPECT_EQ(Events("umeng"), (Strings{"stage_start {stage_level=5}", "stage_success {stage_level=5}",
                                            "stage_time {stage_level=5, time_long=" + c.timeLong + "}"}))
            << c.frameDelta << " x " << c.framesInStage;
    }
}

TEST(StageTime, BeforeAnyStageStartItCountsFromGameTimeZero) {
    engine::test::TestWorld w(0.25f);
    w.Step(20);  // 5 s
    SDKUtilityToolAnalytics::GameFailureLogEvent(2);
    SDKUtilityToolAnalytics::GameTimeLogEvent(2, 99);  // the caller's time is not what is sent
    EXPECT_EQ(Events("umeng"),
              (Strings{"stage_failure {stage_level=2}", "stage_time {stage_level=2, time_long=5}"}));
    EXPECT_TRUE(w.Logged(engine::LogLevel::Info, "获取一关的时间间隔"));
}

TEST(StageTime, EachStartRestartsTheClock) {
    engine::test::TestWorld w(0.25f);
    SDKUtilityToolAnalytics::GameStartLogEvent(1);
    // 40 frames are 10 s and the 12 after the second start are 3 s. The expected 3 shows that the
    // second start replaced the first; otherwise the result would be 13.
    w.Step(40);
    SDKUtilityToolAnalytics::GameStartLogEvent(2);
    w.Step(12);
    SDKUtilityToolAnalytics::GameTimeLogEvent(2, 0);
    EXPECT_EQ(Events("umeng").back(), "stage_time {stage_level=2, time_long=3}");
}

TEST(StageEvents, EveryEventWithItsParameters) {
    engine::test::TestWorld w;
    auto* stage = KelvixStageCommonEvent::Instance();
    stage->StageStartEvent(12);
    stage->StageSuccessEvent(12);
    // Stage numbers are sent as given: 0 and -1 are neither refused nor clamped.
    stage->StageFailureEvent(0);
    // No frame has run since the start event, so the time is 0.
    stage->StageTimeEvent(-1);
    EXPECT_EQ(Events("umeng"),
              (Strings{"stage_start {stage_level=12}", "stage_success {stage_level=12}",
                       "stage_failure {stage_level=0}", "stage_time {stage_level=-1, time_long=0}"}));
}

TEST(RewardAdEvents, OnlyTheButtonIsReportedWithItsPosition) {
    engine::test::TestWorld w;
    for (const char* position : {SDKCommonConst::Main_coin, SDKCommonConst::failure_reborn,
                                 SDKCommonConst::Finish_game_coin, SDKCommonConst::Finish_clothes})
        SDKUtilityToolAnalytics::RewardAdBtnLogEvent(position);
    // The four calls from here on add nothing to the file: the show and click points, a button
    // with an empty position, and the evaluation event. The expected list ends with the fourth
    // button.
    SDKUtilityToolAnalytics::RewardAdLogEvent(RewardAdPointType::RewardAdShow, "Main_coin");
    SDKUtilityToolAnalytics::RewardAdLogEvent(RewardAdPointType::RewardAdClick, "Main_coin");
    SDKUtilityToolAnalytics::RewardAdBtnLogEvent("");
    SDKUtilityToolAnalytics::EvaluationLogEvent();
    EXPECT_EQ(Events("umeng"), (Strings{"rv_ad_button_show {ad_position=Main_coin}",
                                        "rv_ad_button_show {ad_position=failure_reborn}",
                                        "rv_ad_button_show {ad_position=Finish_game_coin}",
                                        "rv_ad_button_show {ad_position=Finish_clothes}"}));
}

TEST(TenjinLogEvent, SendsTheNameWithoutLabelThroughTheAnalyticsKey) {
    engine::test::TestWorld w;
    // The event carries the client name of KelvixAnalyticsManager, not of TenjinManager. The empty
    // name that follows is dropped, and neither of the other services gets a copy.
    SDKUtilityToolAnalytics::TenjinLogEvent("next_day_login");
    SDKUtilityToolAnalytics::TenjinLogEvent("");
    EXPECT_EQ(Events("tenjin"), Strings{"next_day_login {client=KelvixAnalyticsManager}"});
    EXPECT_TRUE(Events("umeng").empty());
    EXPECT_TRUE(Events("gameanalytics").empty());
}

}  // namespace
