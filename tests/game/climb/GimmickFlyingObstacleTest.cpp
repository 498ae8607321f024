/*
 * Checks a launcher that throws stones on a timer so that the top of their arc lies on a target.
 * MakeLauncher builds it with two pivots, and Thrown reads the stones back from its children. The
 * first world step starts the launcher, and later steps run its timer and the flight. The launch
 * formula and the continue check are called directly, without stepping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/climb/FlyingObstacle.h"
#include "game/climb/GimmickFlyingObstacle.h"
#include "tests/game/climb/GimmickTestObjects.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::test::TestWorld;
using gimmick_test::MakeObject;

// A launcher at the origin throwing stones from there towards `target`, not yet started.
GimmickFlyingObstacle* MakeLauncher(Vector3 target, std::vector<float> intervals,
                                    const char* stone = "climb/gimmicks/Stone") {
    GameObject* go = MakeObject("Launcher", {0, 0, 0});
    // Inactive while its fields are filled in, so that the launcher cannot start without its
    // pivots, intervals or templates.
    go->SetActive(false);
    auto* launcher = go->AddComponent<GimmickFlyingObstacle>();
    launcher->spawnPivot = MakeObject("Spawn", {0, 0, 0}, go->transform())->transform();
    launcher->targetPivot = MakeObject("Target", target, go->transform())->transform();
    launcher->spawnIntervalArray = std::move(intervals);
    launcher->flyingObstacleTemplateArray = {engine::Resources::Load<engine::Prefab>(stone)};
    go->SetActive(true);
    return launcher;
}

// Relies on thrown stones being children of the launcher. A destroyed stone drops out of the list,
// so a test that follows one keeps its own Ref.
std::vector<FlyingObstacle*> Thrown(const GimmickFlyingObstacle* launcher) {
    return launcher->gameObject()->GetComponentsInChildren<FlyingObstacle>();
}

// The expected values follow from the height, which fixes vy = sqrt(2 * g * height), and from the
// rise time vy / g, in which the x offset must be covered. For {3, 4}: sqrt(2 * 9.81 * 4) = 8.859,
// a rise of 0.903 s, and 3 / 0.903 = 3.322.
TEST(GimmickFlyingObstacle, LaunchVelocityPutsTheTopOfTheArcOnTheTarget) {
    struct Case {
        Vector2 offset;
        float gravity;
        Vector2 expected;
    } cases[] = {
        {{3, 4}, -9.81f, {3.32208f, 8.85889f}},
        {{-2, 1}, -9.81f, {-4.42945f, 4.42945f}},  // thrown to the left
        {{0, 2}, -20, {0, 8.94427f}},              // straight up under stronger gravity
    };
    for (const Case& c : cases) {
        Vector2 v = GimmickFlyingObstacle::LaunchVelocity(c.offset, c.gravity);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.offset.x << "," << c.offset.y;
    }
}

TEST(GimmickFlyingObstacle, AThrownStoneRisesToTheTargetUnderTheWorldsGravity) {
    TestWorld w;
    GimmickFlyingObstacle* launcher = MakeLauncher({3, 4, 0}, {0.5f});
    w.Step();
    EXPECT_NEAR(launcher->velocity.x, 3.32f, 0.005f);
    EXPECT_NEAR(launcher->velocity.y, 8.86f, 0.005f);

    // The interval of 0.5 s is 30 frames at 60 a second; the limit of 40 leaves slack and still
    // ends the wait if nothing is thrown.
    ASSERT_TRUE(w.StepUntil([&] { return !Thrown(launcher).empty(); }, 40));
    engine::Ref<GameObject> stone = Thrown(launcher).front()->gameObject();
    EXPECT_NEAR(stone->transform()->position().x, 0, 1e-4f) << "thrown from spawnPivot";
    EXPECT_NEAR(stone->transform()->position().y, 0, 1e-4f);
    EXPECT_EQ(stone->transform()->parent(), launcher->transform()) << "thrown objects belong to the launcher";
    EXPECT_NEAR(stone->GetComponent<engine::Rigidbody2D>()->velocity().y, 8.86f, 0.005f);

    // Follow the flight to the top of the arc.
    Vector3 top = stone->transform()->position();
    // The rise takes 8.86 / 9.81 = 0.9 s, about 54 frames, so 120 are enough to pass the top. The
    // loop leaves at the first lower position, with the highest one kept in top.
    for (int frame = 0; frame < 120; ++frame) {
        w.Step();
        Vector3 p = stone->transform()->position();
        if (p.y < top.y) break;
        top = p;
    }
    EXPECT_NEAR(top.y, 4, 0.15f);
    EXPECT_NEAR(top.x, 3, 0.15f);
}

TEST(GimmickFlyingObstacle, IntervalsAreUsedInTurnAndEachStoneLastsFiveSeconds) {
    TestWorld w;
    GimmickFlyingObstacle* launcher = MakeLauncher({3, 4, 0}, {1, 2});
    w.Step();  // started
    double start = w.world.time().time;

    std::vector<double> throwTimes;
    std::vector<engine::Ref<GameObject>> stones;
    // Intervals of 1 and 2 s in turn put throws at 1, 3, 4, 6 and 7 s, so a window of 6.5 s holds
    // four.
    while (w.world.time().time - start < 6.5) {
        w.Step();
        for (FlyingObstacle* stone : Thrown(launcher)) {
            engine::Ref<GameObject> ref = stone->gameObject();
            // A flying stone is listed again after every step; only its first sighting counts as a
            // throw.
            if (std::find(stones.begin(), stones.end(), ref) != stones.end()) continue;
            stones.push_back(ref);
            throwTimes.push_back(w.world.time().time - start);
        }
    }
    ASSERT_EQ(throwTimes.size(), 4u);
    const double expected[] = {1, 3, 4, 6};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(throwTimes[i], expected[i], 1.5 / 60) << "throw " << i;

    // The first stone, thrown at 1 s, goes five seconds later, at 6 s; the second still flies.
    EXPECT_FALSE(stones[0]);
    EXPECT_TRUE(stones[1]);
    // The clock stands near 6.5 s and the second stone, thrown at 3 s, ends at 8 s. This step of
    // 1.4 s reaches 7.9 s, and the next 0.2 s reaches 8.1 s.
    w.StepSeconds(3 + 5 - 6.5 - 0.1f);
    EXPECT_TRUE(stones[1]) << "just before its five seconds";
    w.StepSeconds(0.2f);
    EXPECT_FALSE(stones[1]);
}

TEST(GimmickFlyingObstacle, AContinueRemovesTheLauncherWhoseTargetLiesInTheBand) {
    TestWorld w;
    struct Case {
        float targetY;
        bool removed;
    } cases[] = {{5, true}, {3, true}, {7, true}, {7.01f, false}, {2.99f, false}};
    // The band is 5 +- 2 with both ends included, so 3 and 7 are removed while 2.99 and 7.01 stay.
    for (const Case& c : cases) {
        GimmickFlyingObstacle* launcher = MakeLauncher({1, c.targetY, 0}, {1});
        EXPECT_EQ(launcher->CheckContinueDestroyable(5, 2), c.removed) << "target at " << c.targetY;
    }
}

TEST(GimmickFlyingObstacle, ALauncherWithoutAnArcOrAThrowableTemplateSaysWhereAndThrowsNothing) {
    TestWorld w;
    // A target level with the spawn point leaves no height to rise. Five intervals fit into the
    // half second, so the empty list is not a matter of waiting too briefly.
    GimmickFlyingObstacle* level = MakeLauncher({3, 0, 0}, {0.1f});
    level->gameObject()->SetName("LevelLauncher");
    w.StepSeconds(0.5f);
    EXPECT_TRUE(Thrown(level).empty());
    EXPECT_TRUE(w.LoggedContaining("'LevelLauncher': targetPivot must lie above spawnPivot"));

    GimmickFlyingObstacle* wrong = MakeLauncher({3, 4, 0}, {0.1f}, "climb/gimmicks/NotThrowable");
    w.StepSeconds(0.5f);
    EXPECT_EQ(wrong->transform()->childCount(), 2) << "only the two pivots: the pebble was removed";
    EXPECT_TRUE(w.LoggedContaining("template 0 ('climb/gimmicks/NotThrowable') is not a FlyingObstacle"));
}

}  // namespace
