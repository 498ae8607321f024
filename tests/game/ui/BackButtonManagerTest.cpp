/*
 * Checks a stack of back actions that a hardware key and on-screen buttons both unwind, newest
 * first. BackWorld creates the manager in a test world and hands out actions that append their
 * name and cause to ran. The tests push actions with SetAction, take them off by the key or with
 * PopAction, and compare ran with the expected order. They also cover the generic action for an
 * empty stack, switching the key off, dropping actions unrun, actions that throw, and a second
 * manager.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/ui/BackButtonManager.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::KeyCode;
using engine::test::TestWorld;

// A world with a BackButtonManager and a record of which back actions ran, and how.
struct BackWorld : TestWorld {
    BackButtonManager* back = nullptr;
    std::vector<std::string> ran;

    BackWorld() {
        back = engine::GameObject::Create("BackButtonManager")->AddComponent<BackButtonManager>();
        Step();
    }
    // A back action that records its name and whether the hardware key caused it.
    ActionBool Records(std::string name) {
        // The action keeps a pointer to this world, so it must not outlive it. The flag is true
        // when Escape ran the action and false when PopAction did.
        return [this, name](bool key) { ran.push_back(name + (key ? " by key" : " by button")); };
    }
    // One press lasts one frame: the key is queued first, and the step lets the manager see it.
    void PressBack() {
        Key(KeyCode::Escape);
        Step();
    }
};

TEST(BackButton, KeyAndButtonCloseTheInnermostLevelFirst) {
    BackWorld w;
    w.back->SetAction(w.Records("dialog"));
    w.back->SetAction(w.Records("detail view"));
    w.back->SetAction(w.Records("confirm"));
    w.PressBack();
    w.back->PopAction();
    w.PressBack();
    EXPECT_EQ(w.ran, (std::vector<std::string>{"confirm by key", "detail view by button", "dialog by key"}));
    EXPECT_TRUE(w.back->backActionStack.empty());
}

// Two actions are pushed so that a press handled twice would show up as "lower by key".
TEST(BackButton, OnePressRunsOneActionHoweverManyFramesFollow) {
    BackWorld w;
    w.back->SetAction(w.Records("lower"));
    w.back->SetAction(w.Records("upper"));
    w.PressBack();
    w.Step(5);
    EXPECT_EQ(w.ran, (std::vector<std::string>{"upper by key"}));
}

// The wrapper drops the flag, so the same kind of action is run once by the key and once by
// PopAction, giving 2.
TEST(BackButton, ActionWithoutArgumentIsWrapped) {
    BackWorld w;
    int runs = 0;
    w.back->SetAction(Action([&] { ++runs; }));
    w.PressBack();
    w.back->SetAction(Action([&] { ++runs; }));
    w.back->PopAction();
    EXPECT_EQ(runs, 2);
}

TEST(BackButton, KeyOnAnEmptyStackRunsTheGenericActionOnly) {
    BackWorld w;
    int generic = 0;
    w.PressBack();  // the generic action starts as the do-nothing callback
    w.back->SetGenericAction([&] { ++generic; });
    w.PressBack();
    EXPECT_EQ(generic, 1);
    w.back->SetAction(w.Records("dialog"));
    w.PressBack();
    EXPECT_EQ(generic, 1) << "with an action on the stack the key pops it instead";
    EXPECT_EQ(w.ran, (std::vector<std::string>{"dialog by key"}));
    w.back->PopAction();
    EXPECT_EQ(generic, 1) << "PopAction on an empty stack never runs the generic action";
}

// Two actions are pushed so that one is left after PopAction. Once the key works again, the first
// press closes "dialog" and the second finds the stack empty and reaches the generic action.
TEST(BackButton, DisabledKeyDoesNothingButButtonsStillClose) {
    BackWorld w;
    int generic = 0;
    w.back->SetGenericAction([&] { ++generic; });
    w.back->SetDisable();
    w.PressBack();
    EXPECT_EQ(generic, 0) << "not even the generic action";
    w.back->SetAction(w.Records("dialog"));
    w.back->SetAction(w.Records("top"));
    w.PressBack();
    EXPECT_TRUE(w.ran.empty());
    w.back->PopAction();
    EXPECT_EQ(w.ran, (std::vector<std::string>{"top by button"}));

    w.back->SetEnable();
    w.PressBack();
    EXPECT_EQ(w.ran.back(), "dialog by key");
    w.PressBack();
    EXPECT_EQ(generic, 1);
}

TEST(BackButton, DestroyingActionsRunsNone) {
    BackWorld w;
    w.back->SetAction(w.Records("bottom"));
    w.back->SetAction(w.Records("middle"));
    w.back->SetAction(w.Records("top"));
    // Takes "top" off without running it, so the PopAction that follows reaches "middle".
    w.back->DestroyOneAction();
    w.back->PopAction();
    EXPECT_EQ(w.ran, (std::vector<std::string>{"middle by button"}));
    w.back->DestroyAllAction();
    EXPECT_TRUE(w.back->backActionStack.empty());
    w.back->DestroyOneAction();  // on an empty stack: nothing
    w.back->PopAction();
    EXPECT_EQ(w.ran.size(), 1u);
}

// The failing action must leave the stack before it runs: removing the top entry after the throw
// would drop the level it had just opened. From "below" and the failing action the stack becomes
// "below" and "opened before failing", hence the size of 2.
TEST(BackButton, AFailingPopIsDroppedAndTheStackKeepsWhatTheFailureLeft) {
    BackWorld w;
    EXPECT_NO_THROW(w.back->PopAction()) << "popping an empty stack";
    w.back->SetAction(w.Records("below"));
    // An action that opens another level and then fails: the new level stays.
    w.back->SetAction([&](bool) {
        w.back->SetAction(w.Records("opened before failing"));
        throw std::runtime_error("close failed");
    });
    EXPECT_NO_THROW(w.back->PopAction());
    ASSERT_EQ(w.back->backActionStack.size(), 2u) << "the failed action is gone, the one it pushed is kept";
    // An int is thrown, so a handler for std::exception alone would let it escape from Step.
    w.back->SetAction([](bool) { throw 42; });  // not even a std::exception
    w.Key(KeyCode::Escape);
    EXPECT_NO_THROW(w.Step());
    w.PressBack();
    w.PressBack();
    EXPECT_EQ(w.ran, (std::vector<std::string>{"opened before failing by key", "below by key"}));
}

TEST(BackButton, TheServiceObjectsManagerIsTheInstance) {
    BackWorld w;
    EXPECT_EQ(BackButtonManager::Instance(), w.back);
    // The pointer is not read after the step, because the second manager has removed itself by
    // then.
    auto* second = engine::GameObject::Create("Another")->AddComponent<BackButtonManager>();
    w.Step();
    EXPECT_EQ(BackButtonManager::Instance(), w.back);
    EXPECT_EQ(w.world.FindObjectsOfType<BackButtonManager>(), std::vector<BackButtonManager*>{w.back})
        << "a second manager removes itself";
    (void)second;
}

}  // namespace
