#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bot/BotBrain.h"

namespace {

using engine::Bounds2D;
using engine::Vector2;

// She stands with her body from height -1.7 to -0.3, climbing at 2 units per second.
BotView ViewWith(std::vector<BotBand> bands) {
    BotView view;
    view.girl = Bounds2D::FromMinMax({-3.6f, -1.7f}, {-2.8f, -0.3f});
    view.climbSpeed = 2;
    view.bands = std::move(bands);
    return view;
}

BotBand Out(float bottom, float top) { return {bottom, top, true, BotBand::kNever}; }
BotBand In(float bottom, float top, float nextOut) { return {bottom, top, false, nextOut}; }
BotBand Reaching(float bottom, float top) { return {bottom, top, true, BotBand::kNever, true}; }

TEST(BotBrain, ClingsShortOfADeadlyPartThatIsOutOrComesOutBeforeSheIsPast) {
    struct Case {
        std::string what;
        BotBand band;
        bool hold;
    };
    // Passing a band from -0.1 to 0.6 takes her (0.6 + 1.7) / 2 = 1.15 s.
    std::vector<Case> cases = {
        {"out, just above her head", Out(-0.1f, 0.6f), true},
        {"out, still far above", Out(1.5f, 2.2f), false},
        {"out, behind her", Out(-3.5f, -2.8f), false},
        {"in for long enough to pass", In(-0.1f, 0.6f, 2.0f), false},
        {"in, but out again before she is past", In(-0.1f, 0.6f, 1.0f), true},
        {"in, out again soon, but far above", In(2.0f, 2.7f, 0.5f), false},
        {"in for good", In(-0.1f, 0.6f, BotBand::kNever), false},
        {"a hand reaching level with her: climb out of it", Reaching(-1.2f, -0.4f), false},
        {"a root withdrawing down onto her head: stay put", Out(-0.4f, 0.5f), true},
    };
    for (auto& c : cases) EXPECT_EQ(BotBrain::ShouldHold(ViewWith({c.band})), c.hold) << c.what;
}

TEST(BotBrain, TimesAPassAtHerSpeedAllTheWayUpNotOnlyWhereSheIs) {
    // Slowed to 1.4 units/s where she waits on a leaning edge, at 2 units/s from 0.5 up: passing
    // the band from -0.1 to 0.6 (2.3 units) takes 0.5 / 1.4 + 1.8 / 2 = 1.26 s, not 2.3 / 1.4 = 1.64 s.
    BotView view = ViewWith({In(-0.1f, 0.6f, 1.6f)});
    view.climbSpeed = 1.4f;
    EXPECT_TRUE(BotBrain::ShouldHold(view));  // judged where she is, the root is too quick
    view.climbSpeedAt = [](float rise) { return rise < 0.5f ? 1.4f : 2.0f; };
    EXPECT_NEAR(BotBrain::ClimbTime(view, 2.3f), 0.5f / 1.4f + 1.8f / 2.0f, 0.01f);
    EXPECT_FALSE(BotBrain::ShouldHold(view));
    // Slower further up (honey above her): the same root is now one to wait for.
    view.climbSpeedAt = [](float rise) { return rise < 0.5f ? 2.0f : 1.0f; };
    EXPECT_TRUE(BotBrain::ShouldHold(view));
}

TEST(BotBrain, ImpatientSheDaresAPassThatFallsShortOfHerSpareButNeverAPartThatIsOut) {
    struct Case {
        std::string what;
        BotBand band;
        bool carefulHold, impatientHold;
    };
    // Passing a band from -0.1 to 0.9 takes her (0.9 + 1.7) / 2 = 1.3 s; the careful spare is 0.25 s.
    std::vector<Case> cases = {
        {"in with time and spare", In(-0.1f, 0.9f, 1.6f), false, false},
        {"just went in, 0.05 s short of the spare", In(-0.1f, 0.9f, 1.5f), true, false},
        {"in, 0.4 s short of even passing", In(-0.1f, 0.9f, 0.9f), true, false},
        {"in, too short even for her best chance: wait for it to go in again", In(-0.1f, 0.9f, 0.7f), true,
         true},
        {"out", Out(-0.1f, 0.9f), true, true},
    };
    for (auto& c : cases) {
        BotView view = ViewWith({c.band});
        EXPECT_EQ(BotBrain::ShouldHold(view), c.carefulHold) << c.what;
        view.impatient = true;
        EXPECT_EQ(BotBrain::ShouldHold(view), c.impatientHold) << c.what << ", impatient";
    }
}

TEST(BotBrain, KeepsTheRoomOfTheAttemptsTiming) {
    // A root out 0.8 above her head: past the careful room, inside a retry's wider one.
    BotView view = ViewWith({Out(0.5f, 1.2f)});
    EXPECT_FALSE(BotBrain::ShouldHold(view));
    view.timing.stopMargin = 0.9f;
    EXPECT_TRUE(BotBrain::ShouldHold(view));
}

TEST(BotBrain, StaysPutWhereClingingIsSafeAndClimbsOnWhereWaitingWouldCatchHer) {
    // A root just above, and a farm hand reaching level with her: waiting there is fatal.
    EXPECT_FALSE(BotBrain::ShouldHold(ViewWith({Out(-0.1f, 0.6f), Reaching(-1.2f, -0.4f)})));
    // On a switch that is not pushed yet she clings, unless staying would catch her.
    BotView onSwitch = ViewWith({});
    onSwitch.onUnpushedSwitch = true;
    EXPECT_TRUE(BotBrain::ShouldHold(onSwitch));
    onSwitch.bands = {Reaching(-1.2f, -0.4f)};
    EXPECT_FALSE(BotBrain::ShouldHold(onSwitch));
}

TEST(BotBrain, NeverPressesOnASlipperySurface) {
    BotView view = ViewWith({Out(-0.1f, 0.6f)});
    view.onSlip = true;
    view.onUnpushedSwitch = true;
    EXPECT_FALSE(BotBrain::ShouldHold(view));
}

TEST(BotBrain, WaitsForAThrowThatCrossesWhereSheClimbsAndDodgesOneAimedAtWhereSheWaits) {
    // A stone flying level from the right, 1.2 units above her head: it crosses her path
    // about when her head gets there, but passes over her while she waits.
    BotThrow over{{-1.0f, 0.9f}, {-3.0f, 0}, {0, 0}, 0.27f};
    BotView view = ViewWith({});
    view.throws = {over};
    EXPECT_TRUE(BotBrain::ThrowHits(view, over, true));
    EXPECT_FALSE(BotBrain::ThrowHits(view, over, false));
    EXPECT_TRUE(BotBrain::ShouldHold(view));

    // One flying level at her middle: waiting is what gets her hit, climbing takes her over it.
    BotThrow atHer{{0.0f, -1.3f}, {-3.0f, 0}, {0, 0}, 0.27f};
    view.throws = {atHer};
    EXPECT_TRUE(BotBrain::ThrowHits(view, atHer, false));
    EXPECT_FALSE(BotBrain::ThrowHits(view, atHer, true));
    EXPECT_FALSE(BotBrain::ShouldHold(view));

    // Gravity bends the path: dropped from above her, it falls onto where she waits.
    BotThrow dropped{{-3.2f, 3.0f}, {0, 0}, {0, -9.81f}, 0.27f};
    EXPECT_TRUE(BotBrain::ThrowHits(view, dropped, false));
    BotThrow gone{{-3.2f, 3.0f}, {0, 6}, {0, 0}, 0.27f};  // flying away upwards without gravity
    EXPECT_FALSE(BotBrain::ThrowHits(view, gone, false));
}

TEST(BotBrain, FollowsAThrowStillToComeFromItsLaunchOn) {
    struct Case {
        std::string what;
        BotThrow thrown;
        bool hold;
    };
    // Thrown level from the right: it reaches her side of the path 0.74 s after it leaves.
    std::vector<Case> cases = {
        {"over her head, thrown soon: it meets her climbing",
         {{-1.0f, 0.9f}, {-3.0f, 0}, {0, 0}, 0.27f, 0.5f},
         true},
        {"over her head, thrown late: she is long past",
         {{-1.0f, 0.9f}, {-3.0f, 0}, {0, 0}, 0.27f, 2.0f},
         false},
        {"at her middle, thrown in a second: she climbs out of its way",
         {{0.0f, -1.3f}, {-3.0f, 0}, {0, 0}, 0.27f, 1.0f},
         false},
    };
    for (auto& c : cases) {
        BotView view = ViewWith({});
        view.throws = {c.thrown};
        EXPECT_EQ(BotBrain::ShouldHold(view), c.hold) << c.what;
    }
    // Waiting under the one at her middle is what would get her hit, once it flies.
    EXPECT_TRUE(BotBrain::ThrowHits(ViewWith({}), cases[2].thrown, false));
}

}  // namespace
