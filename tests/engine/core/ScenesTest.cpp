/*
 * Checks when scene loads and unloads take effect and what survives them. Each test builds its own
 * TestWorld, requests an operation, steps frames by hand and compares the operation's state with
 * the objects found in the world. Replacing a scene is also checked through the journal that
 * recorders share, which shows the exact order of teardown and start-up.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

TEST(Scenes, ReplaceLoadCompletesAtTheEndOfALaterFrame) {
    TestWorld w;
    // Asked for from inside a frame, as game code does.
    auto* host = GameObject::Create("host")->AddComponent<Recorder>();
    host->quiet = true;
    std::shared_ptr<AsyncOperation> op;
    host->StartRoutine([&] {
        // Waits while the count is still 0, so that the request is made inside the frame that the
        // first Step runs.
        if (Time::frameCount() == 0) return RoutineWait::NextFrame;
        op = w.world.LoadSceneAsync("CoreA");
        return RoutineWait::Done;
    });
    bool callbackRan = false;
    w.Step(1);
    ASSERT_TRUE(op);
    op->OnCompleted([&](AsyncOperation&) { callbackRan = true; });
    EXPECT_FALSE(op->isDone()) << "not in the frame it was requested in";
    EXPECT_FALSE(callbackRan);
    w.Step(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(callbackRan);
    ASSERT_NE(w.world.Find("A"), nullptr);
    EXPECT_EQ(w.world.GetActiveScene()->name(), "CoreA");
}

TEST(Scenes, ReplaceDestroysTheOldSceneBeforeTheNewAwakes) {
    TestWorld w;
    w.LoadScene("CoreA");
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Recorder>()->label = "keeper";
    keeper->GetComponent<Recorder>()->quiet = true;
    DontDestroyOnLoad(keeper);
    w.Step(1);
    // Drops the start-up entries of A and the keeper, since the comparison below is with the whole
    // journal.
    Journal().clear();
    w.LoadScene("CoreB");
    w.Step(1);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"A.OnDisable", "A.OnDestroy", "B.Awake", "B.OnEnable", "B.Start"}));
    EXPECT_EQ(w.world.Find("A"), nullptr);
    EXPECT_NE(w.world.Find("B"), nullptr);
    EXPECT_EQ(w.world.Find("Keeper"), keeper) << "objects kept across loads survive";
    EXPECT_EQ(keeper->scene(), w.world.PersistentScene());
}

TEST(Scenes, AdditiveLoadsAndUnloadKeepTheRest) {
    TestWorld w;
    w.LoadScene("CoreA");
    // Both loads are requested before a frame runs, so this also covers two pending at once; with
    // CoreA that makes three scenes.
    auto b = w.world.LoadSceneAsync("CoreB", LoadSceneMode::Additive);
    auto again = w.world.LoadSceneAsync("CoreRefs", LoadSceneMode::Additive);
    w.Step(2);
    EXPECT_TRUE(b->isDone());
    EXPECT_TRUE(again->isDone());
    EXPECT_EQ(w.world.loadedScenes().size(), 3u);
    EXPECT_EQ(w.world.GetActiveScene()->name(), "CoreA") << "additive loads leave the active scene";
    EXPECT_NE(w.world.Find("A"), nullptr);
    EXPECT_NE(w.world.Find("B"), nullptr);

    auto unload = w.world.UnloadSceneAsync("CoreB");
    // An unload is deferred like a load: the request alone changes nothing until a frame has run.
    EXPECT_FALSE(unload->isDone());
    w.Step(1);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(w.world.Find("B"), nullptr);
    EXPECT_NE(w.world.Find("A"), nullptr);
    EXPECT_EQ(w.world.GetSceneByName("CoreB"), nullptr);
}

TEST(Scenes, MissingSceneIsReportedAndCompletes) {
    TestWorld w;
    // A bad name must still complete the operation, or code waiting on it would hang.
    auto op = w.world.LoadSceneAsync("NoSuchScene");
    w.Step(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(w.LoggedContaining("NoSuchScene"));
}

}  // namespace
}  // namespace engine::test
