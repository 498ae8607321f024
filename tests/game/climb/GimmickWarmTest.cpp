#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/climb/GimmickWarm.h"
#include "tests/game/climb/GimmickTestObjects.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Animator;
using engine::GameObject;
using engine::test::TestWorld;
using gimmick_test::AddTriggerAnimator;
using gimmick_test::InState;
using gimmick_test::MakeObject;

// A worm with `positions` animators one unit apart, downwards from y = 0, not yet started.
GimmickWarm* MakeWorm(int positions, int beginIndex, bool isFirstMoveUp, float interval) {
    GameObject* go = MakeObject("Worm", {0, 0, 0});
    go->SetActive(false);
    auto* worm = go->AddComponent<GimmickWarm>();
    for (int i = 0; i < positions; ++i) {
        GameObject* spot =
            MakeObject("Spot" + std::to_string(i), {0, -static_cast<float>(i), 0}, go->transform());
        worm->animatorArray.push_back(AddTriggerAnimator(spot));
    }
    worm->beginIndex = beginIndex;
    worm->isFirstMoveUp = isFirstMoveUp;
    worm->interval = interval;
    go->SetActive(true);
    return worm;
}

TEST(GimmickWarm, WalksDownToTheLastPositionAndBackUpTurningAtEitherEnd) {
    TestWorld w;
    GimmickWarm* worm = MakeWorm(4, 0, false, 0.5f);
    w.Step();

    struct Move {
        int from;
        const char* trigger;
        bool isUpAfter;
    } moves[] = {{0, "Down", false}, {1, "Down", false}, {2, "Down", true}, {3, "Up", true},
                 {2, "Up", true},    {1, "Up", false},   {0, "Down", false}};
    for (const Move& m : moves) {
        SCOPED_TRACE(std::string(m.trigger) + " from " + std::to_string(m.from));
        ASSERT_EQ(worm->index, m.from);
        Animator* here = worm->animatorArray[static_cast<size_t>(m.from)].get();
        EXPECT_TRUE(InState(here, "Show")) << "shown at its position while it waits";

        ASSERT_TRUE(w.StepUntil([&] { return worm->index != m.from; }, 60));
        EXPECT_TRUE(InState(here, m.trigger)) << "the move plays at the position it leaves";
        EXPECT_EQ(worm->index, m.from + (std::string(m.trigger) == "Up" ? -1 : 1));
        EXPECT_EQ(worm->isUp, m.isUpAfter);

        worm->OnEndMove();  // the move's animation has ended
        w.Step();
    }
}

TEST(GimmickWarm, EachMoveWaitsTheInterval) {
    TestWorld w;
    GimmickWarm* worm = MakeWorm(3, 1, true, 1);
    w.Step();
    EXPECT_TRUE(InState(worm->animatorArray[1].get(), "Show"));
    w.StepSeconds(0.95f);
    EXPECT_EQ(worm->index, 1);
    w.StepSeconds(0.1f);
    EXPECT_EQ(worm->index, 0) << "first move up";
    EXPECT_FALSE(worm->isUp) << "index 0 turns it";

    worm->OnEndMove();
    worm->OnEndMove();  // a second report of the same end does not add a move
    w.StepSeconds(1.05f);
    EXPECT_EQ(worm->index, 1);
    w.StepSeconds(1.5f);
    EXPECT_EQ(worm->index, 1) << "no move before the next end of a move";
}

TEST(GimmickWarm, AContinueRemovesTheWormWithAnyPositionInTheBand) {
    TestWorld w;
    GimmickWarm* worm = MakeWorm(4, 0, false, 1);  // positions at 0, -1, -2, -3
    struct Case {
        float girlY, range;
        bool removed;
    } cases[] = {{2, 2, true},          // the top position at the band's lower end
                 {-5, 2, true},         // the bottom one at its upper end
                 {-1.5f, 0.1f, false},  // between two positions
                 {2.01f, 2, false},
                 {-5.01f, 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(worm->CheckContinueDestroyable(c.girlY, c.range), c.removed)
            << c.girlY << " +- " << c.range;
}

TEST(GimmickWarm, AWormWithoutTwoPositionsSaysWhereAndStaysStill) {
    TestWorld w;
    GimmickWarm* worm = MakeWorm(1, 0, false, 0.1f);
    w.StepSeconds(0.5f);
    EXPECT_EQ(worm->index, 0);
    EXPECT_TRUE(InState(worm->animatorArray[0].get(), "Idle"));
    EXPECT_TRUE(w.LoggedContaining("GimmickWarm on 'Worm' needs at least two animators"));
}

}  // namespace

// How many moves until the worm shows at a position, from its own walk (the built-in player
// counts on it): along four positions, turning at either end.
TEST(GimmickWarm, CountsTheMovesToAPositionAlongItsWalk) {
    engine::test::TestWorld w;
    engine::GameObject* go = engine::GameObject::Create("Worm");
    go->SetActive(false);  // only its place in the walk is read
    auto* worm = go->AddComponent<GimmickWarm>();
    worm->animatorArray.resize(4);
    struct Case {
        int index;
        bool up;
        int hole;
        int moves;
    };
    for (Case c : {Case{1, false, 3, 2}, Case{1, false, 0, 5}, Case{2, true, 3, 5}, Case{0, false, 1, 1},
                   Case{3, true, 3, 6}}) {
        worm->index = c.index;
        worm->isUp = c.up;
        EXPECT_EQ(worm->MovesTo(c.hole), c.moves)
            << "from " << c.index << (c.up ? " up" : " down") << " to " << c.hole;
    }
    worm->animatorArray.resize(1);
    EXPECT_EQ(worm->MovesTo(0), 0) << "one position: it never moves";
}
