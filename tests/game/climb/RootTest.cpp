// The roots' show/hide cycle on the test root animator: when each kind pokes out and
// withdraws, their random times and offsets, and the errors of bad settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/core/Random.h"
#include "game/climb/RadishRoot.h"
#include "game/climb/RadishRootDoubleAction.h"
#include "game/climb/RadishRootOrder.h"
#include "game/climb/RadishRootRandom.h"
#include "game/climb/RadishRootRandomSelect.h"
#include "tests/game/climb/RootTestWorld.h"

namespace {

using engine::GameObject;
using root_test::Mark;
using root_test::RootWorld;
using root_test::Waits;

constexpr double kFrame = 1.0 / 60.0;

// Compares the waits with the expected ones (one frame of slack: timers fire on frames).
void ExpectWaits(const std::vector<Mark>& waits, const std::vector<Mark>& expected) {
    // Only a lower bound is asked for, since a recording may run on past the listed waits. The
    // assertion also returns from this helper before the loop could index past the end of a short
    // recording, but the calling test carries on after it.
    ASSERT_GE(waits.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(waits[i].what, expected[i].what) << "wait " << i;
        // The slack is 0.025 s for each wait on its own. Waits are differences between marks, so
        // lateness in one cycle does not add up over the later ones.
        EXPECT_NEAR(waits[i].time, expected[i].time, 1.5 * kFrame)
            << "wait " << i << " (" << waits[i].what << ")";
    }
}

TEST(Roots, ARootShowsAfterItsOffsetThenWaitsItsTimesOutAndIn) {
    RootWorld w;
    auto* root = w.MakeRoot<RadishRoot>([](RadishRoot& r) {
        r.firstOffsetTime = 0.5f;
        r.enableTime = 1;
        r.disableTime = 1.5f;
    });
    // Eight seconds just hold the six waits checked: shows fall near 0.5, 3.5 and 6.5 s, and hides
    // near 1.75, 4.75 and 7.75 s. A shorter recording or longer times would leave the list short.
    std::vector<Mark> marks = w.Record(root, 8);
    // Out in 0.25 s, out for 1 s, in in 0.25 s, in for 1.5 s: a cycle of 3 s.
    ExpectWaits(Waits(marks),
                {{"show", 0.5}, {"hide", 1}, {"show", 1.5}, {"hide", 1}, {"show", 1.5}, {"hide", 1}});
}

TEST(Roots, ADoubleActionRootPokesTwiceEachPeriod) {
    RootWorld w;
    auto* root = w.MakeRoot<RadishRootDoubleAction>([](RadishRootDoubleAction& r) {
        r.enableTime = 1;
        r.disableTime = 1.5f;
    });
    // With a quarter second for each move, the first pair of pokes starts near 0 and 1.5 s and the
    // next near 3.5 and 5 s. The ninth wait ends with the show near 7 s, so the recording must run
    // past that.
    std::vector<Mark> marks = w.Record(root, 8);
    // Out 1, in 0, out 0, in 1.5, and again; a wait of nothing still takes a frame.
    ExpectWaits(Waits(marks), {{"show", kFrame},
                               {"hide", 1},
                               {"show", kFrame},
                               {"hide", kFrame},
                               {"show", 1.5},
                               {"hide", 1},
                               {"show", kFrame},
                               {"hide", kFrame},
                               {"show", 1.5}});
}

TEST(Roots, AnOrderRootFollowsItsListsInTurn) {
    RootWorld w;
    auto* root = w.MakeRoot<RadishRootOrder>([](RadishRootOrder& r) {
        // The two lists differ in length on purpose: each is stepped through and wrapped on its
        // own, so the single time out serves every cycle while the times in go 1, 2, 3 and back to
        // 1.
        r.disableTimeArray = {1, 2, 3};
        r.enableTimeArray = {0.5f};
    });
    // Each cycle spends 1 s on moving and being out, plus its time in. Shows therefore come near
    // 0, 2, 5, 9, 11 and 14 s, and 16 s are enough to see the list wrap.
    std::vector<Mark> waits = Waits(w.Record(root, 16));
    std::vector<Mark> shows;
    std::copy_if(waits.begin(), waits.end(), std::back_inserter(shows),
                 [](const Mark& m) { return m.what == "show"; });
    ExpectWaits(shows, {{"show", kFrame}, {"show", 1}, {"show", 2}, {"show", 3}, {"show", 1}, {"show", 2}});
    // Unlike the shows, every recorded hide is checked, however many there are.
    for (const Mark& m : waits) {
        if (m.what == "hide") {
            EXPECT_NEAR(m.time, 0.5, 1.5 * kFrame);
        }
    }
}

TEST(Roots, TheSidewaysOffsetStartsAtMostAtZero) {
    RootWorld w;
    // A fixed seed makes the draws the same on each run, so the checks on the ends of the range
    // cannot fail now and then.
    engine::Random::InitState(5);
    // The low end is the left bound plus 0.02, capped at 0: -0.1 gives -0.08 and -0.3 gives -0.28,
    // while 0.05 would give 0.07 and so becomes 0. The right bound is used as it is.
    struct Case {
        float left, right;
        float lo, hi;  // the range drawn from
    } cases[] = {
        {-0.1f, 0.1f, -0.08f, 0.1f},
        {0.05f, 0.1f, 0, 0.1f},  // a left bound above -0.02 gives way to 0
        {-0.3f, -0.2f, -0.28f, -0.2f},
    };
    for (const Case& c : cases) {
        // Both start outside the tested ranges, on the far side, so the first draw replaces them.
        float min = 1, max = -1;
        for (int i = 0; i < 200; ++i) {
            auto* root = w.MakeRoot<RadishRoot>([&](RadishRoot& r) {
                // A start away from the origin shows that the offset is added to the placed
                // position rather than replacing it, and that y is left alone. It is set before
                // the root wakes, because the shift has been applied by the time MakeRoot returns.
                r.transform()->SetLocalPosition({2, 3, 0});
                r.randomPositionLeft = c.left;
                r.randomPositionRight = c.right;
            });
            float offset = root->transform()->localPosition().x - 2;
            EXPECT_FLOAT_EQ(root->transform()->localPosition().y, 3);
            min = std::min(min, offset);
            max = std::max(max, offset);
            engine::Destroy(root->gameObject());
        }
        w.Step(1);
        // A tenth of the range: in the first case 0.018, so the least of the 200 draws must fall
        // below -0.062 and the greatest above 0.082.
        float slack = (c.hi - c.lo) * 0.1f;
        EXPECT_GE(min, c.lo - 1e-5f) << c.left;
        EXPECT_LE(max, c.hi + 1e-5f) << c.left;
        EXPECT_LT(min, c.lo + slack) << c.left << ": the draws reach the low end";
        EXPECT_GT(max, c.hi - slack) << c.left << ": the draws reach the high end";
    }
}

TEST(Roots, RandomTimesStayWithinTheirBounds) {
    RootWorld w;
    engine::Random::InitState(9);
    auto* random = w.MakeRoot<RadishRootRandom>([](RadishRootRandom& r) {
        r.disableTimeMin = 1;
        r.disableTimeMax = 2;
        r.enableTimeMin = 0.5f;
        r.enableTimeMax = 0.75f;
    });
    // Pointers to the methods let one loop check all three draws. They are called directly, with
    // no frame stepped, so the root's own cycle takes no draws in between.
    struct Draw {
        float (RadishRootRandom::*next)();
        float lo, hi;
    } draws[] = {
        {&RadishRootRandom::FirstOffsetTime, 0, 1},
        {&RadishRootRandom::NextDisableTime, 1, 2},
        {&RadishRootRandom::NextEnableTime, 0.5f, 0.75f},
    };
    for (const Draw& d : draws) {
        float min = 10, max = -10;
        for (int i = 0; i < 200; ++i) {
            float t = (random->*d.next)();
            min = std::min(min, t);
            max = std::max(max, t);
        }
        float slack = (d.hi - d.lo) * 0.1f;
        EXPECT_GE(min, d.lo);
        EXPECT_LE(max, d.hi);
        EXPECT_LT(min, d.lo + slack);
        EXPECT_GT(max, d.hi - slack);
    }

    auto* select = w.MakeRoot<RadishRootRandomSelect>([](RadishRootRandomSelect& r) {
        r.disableTimeArray = {1, 2, 4};
        r.enableTimeArray = {0.5f};
    });
    std::set<float> picked;
    for (int i = 0; i < 100; ++i) picked.insert(select->NextDisableTime());
    // Comparing whole sets checks two things at once: no pick lies outside the list, and each
    // entry turns up within 100 picks.
    EXPECT_EQ(picked, (std::set<float>{1, 2, 4}));
    EXPECT_EQ(select->NextEnableTime(), 0.5f);
}

TEST(Roots, EmptyTimeListsAndMissingPartsNameTheRoot) {
    RootWorld w;
    auto expectError = [](auto call, const char* field) {
        try {
            call();
            ADD_FAILURE() << "no error for " << field;
        } catch (const std::exception& e) {
            // The message must hold both the object's name and the field's name, so that a bad
            // setting can be traced to one root in a scene.
            EXPECT_NE(std::string(e.what()).find("Stem"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    };
    // Without a setup both lists stay empty, and the root still wakes. The error comes only when a
    // time is asked for.
    auto* select = w.MakeRoot<RadishRootRandomSelect>({}, "Stem");
    expectError([&] { select->NextDisableTime(); }, "disableTimeArray");
    expectError([&] { select->NextEnableTime(); }, "enableTimeArray");
    // Only the list of times out is cleared. The times in keep their default, whose first entry is
    // 2, so one root shows both a good and a failing draw.
    auto* order = w.MakeRoot<RadishRootOrder>([](RadishRootOrder& r) { r.enableTimeArray.clear(); }, "Stem");
    EXPECT_EQ(order->NextDisableTime(), 2) << "the default list";
    expectError([&] { order->NextEnableTime(); }, "enableTimeArray");

    GameObject* bare = GameObject::Create("Stem");
    // The object is active, so the root wakes inside AddComponent, before an animator could be
    // assigned. MakeRoot avoids this by keeping its object inactive until the fields are set.
    expectError([&] { bare->AddComponent<RadishRoot>(); }, "animator");
}

}  // namespace

// The least time in of each kind, which the built-in player counts on: before the first show
// and between shows.
TEST(Roots, TheShortestTimeInFollowsEachKindsOwnTimes) {
    engine::test::TestWorld w;
    engine::GameObject* go = engine::GameObject::Create("Roots");
    // These roots have no animator, and waking one without it is an error.
    go->SetActive(false);  // only their settings are read

    auto* fixed = go->AddComponent<RadishRoot>();
    fixed->firstOffsetTime = 0.4f;
    fixed->disableTime = 1.5f;
    // The argument tells whether the first show is still to come: true gives the first offset,
    // false the time between shows.
    EXPECT_FLOAT_EQ(fixed->ShortestTimeIn(true), 0.4f);
    EXPECT_FLOAT_EQ(fixed->ShortestTimeIn(false), 1.5f);

    auto* twice = go->AddComponent<RadishRootDoubleAction>();
    twice->firstOffsetTime = 0.2f;
    twice->disableTime = 1.8f;
    EXPECT_FLOAT_EQ(twice->ShortestTimeIn(false), 1.8f);
    twice->doubleFlag = true;  // between its two pokes the second follows at once
    EXPECT_FLOAT_EQ(twice->ShortestTimeIn(false), 0);
    EXPECT_FLOAT_EQ(twice->ShortestTimeIn(true), 0.2f);

    auto* order = go->AddComponent<RadishRootOrder>();
    order->disableTimeArray = {1, 2, 3};
    order->firstOffsetTime = 0.7f;
    // The index points at the entry to be taken next, so the wait under way is the entry before
    // it: index 2 gives entry 1, which is 2 s, and index 0 wraps back to entry 2, which is 3 s.
    order->disableIndex = 2;  // the second time was taken last
    EXPECT_FLOAT_EQ(order->ShortestTimeIn(true), 0.7f);
    EXPECT_FLOAT_EQ(order->ShortestTimeIn(false), 2.0f);
    order->disableIndex = 0;  // the last time was taken, and the order wrapped
    EXPECT_FLOAT_EQ(order->ShortestTimeIn(false), 3.0f);

    auto* random = go->AddComponent<RadishRootRandom>();
    random->disableTimeMin = 1.2f;
    EXPECT_FLOAT_EQ(random->ShortestTimeIn(true), 0) << "its first show may come at once";
    EXPECT_FLOAT_EQ(random->ShortestTimeIn(false), 1.2f);

    auto* select = go->AddComponent<RadishRootRandomSelect>();
    select->firstOffsetTime = 0.3f;
    // The least time sits in the middle, so reading just the first or last entry would give a
    // wrong answer.
    select->disableTimeArray = {2.5f, 1.1f, 4};
    EXPECT_FLOAT_EQ(select->ShortestTimeIn(true), 0.3f);
    EXPECT_FLOAT_EQ(select->ShortestTimeIn(false), 1.1f);
}
