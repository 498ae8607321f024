/*
 * Checks the order in which queued dialogs open. A show action runs at once when its queue is idle
 * and otherwise waits until HideDialog ends the open dialog and hands on to the next. The tests
 * record each opening by name and compare the list after every step. The managers are called
 * through static functions, but their state belongs to the world, so a world must exist before the
 * first call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/ui/DialogManager.h"
#include "game/ui/OverwrapDialogManager.h"

namespace {

// The queues are the world's: each test's world starts with idle queues.
class DialogQueueTest : public ::testing::Test {
protected:
    // Built with the fixture before each test body, since the static queue calls work on the
    // current world's queues.
    engine::World world;

    // A show action that records the dialog's name when it opens.
    Action Opens(std::string name) {
        // The name is captured by value because a waiting action runs long after Opens has
        // returned. The fixture is captured by pointer, so the action may run only while the
        // fixture lives.
        return [this, name] { opened.push_back(name); };
    }
    std::vector<std::string> opened;
};

TEST_F(DialogQueueTest, DialogsOpenOneAtATimeInTheOrderTheyWereShown) {
    DialogManager::ShowDialog(Opens("first"), DialogCategory::Other);
    DialogManager::ShowDialog(Opens("second"), DialogCategory::Other);
    DialogManager::ShowDialog(Opens("third"), DialogCategory::Other);
    EXPECT_EQ(opened, (std::vector<std::string>{"first"})) << "the others wait for the first to close";
    EXPECT_TRUE(DialogManager::IsShowing());
    EXPECT_TRUE(DialogManager::ExistsDialog());

    DialogManager::HideDialog();
    EXPECT_EQ(opened, (std::vector<std::string>{"first", "second"}));
    DialogManager::HideDialog();
    EXPECT_EQ(opened, (std::vector<std::string>{"first", "second", "third"}));
    // IsShowing tells whether a dialog is open and ExistsDialog whether one waits, so with the
    // last dialog open the first is true and the second false.
    EXPECT_TRUE(DialogManager::IsShowing()) << "the third is open";
    EXPECT_FALSE(DialogManager::ExistsDialog()) << "nothing waits any more, though one is open";

    DialogManager::HideDialog();
    EXPECT_FALSE(DialogManager::IsShowing());
    EXPECT_EQ(opened.size(), 3u) << "closing the last opens nothing";
}

TEST_F(DialogQueueTest, FastestGoesAheadOfWaitingDialogsButNotOfTheOpenOne) {
    // With nothing open, the fastest variant opens its dialog at once, just as ShowDialog does.
    DialogManager::ShowDialogFastest(Opens("open"), DialogCategory::Other);
    DialogManager::ShowDialog(Opens("waiting"), DialogCategory::Other);
    DialogManager::ShowDialogFastest(Opens("urgent"), DialogCategory::Other);
    EXPECT_EQ(opened, (std::vector<std::string>{"open"}));
    ASSERT_EQ(DialogManager::Waiting().size(), 2u);
    // The first call closes "open" and opens "urgent", which was queued last but placed in front;
    // the second closes "urgent" and opens "waiting".
    DialogManager::HideDialog();
    DialogManager::HideDialog();
    EXPECT_EQ(opened, (std::vector<std::string>{"open", "urgent", "waiting"}));
}

TEST_F(DialogQueueTest, ClearingTheQueueKeepsOrEndsTheOpenDialog) {
    DialogManager::ShowDialog(Opens("open"), DialogCategory::Other);
    DialogManager::ShowDialog(Opens("dropped"), DialogCategory::Other);
    DialogManager::RemoveAllCallback();
    EXPECT_FALSE(DialogManager::ExistsDialog());
    EXPECT_TRUE(DialogManager::IsShowing()) << "RemoveAllCallback leaves the open dialog open";
    DialogManager::ShowDialog(Opens("after remove"), DialogCategory::Other);
    EXPECT_EQ(opened.back(), "open") << "still waits for the open one";

    // ResetAll drops the waiting "after remove" and also ends the open dialog, so "after remove"
    // is missing from the final list.
    DialogManager::ResetAll();
    EXPECT_FALSE(DialogManager::IsShowing());
    EXPECT_FALSE(DialogManager::ExistsDialog());
    DialogManager::ShowDialog(Opens("after reset"), DialogCategory::Other);
    EXPECT_EQ(opened, (std::vector<std::string>{"open", "after reset"}))
        << "after ResetAll a dialog opens at once";
}

TEST_F(DialogQueueTest, HideWithoutShowOnlyClearsTheFlag) {
    // Closing with nothing open must not leave the queue believing that a dialog shows, or the
    // next ShowDialog would wait for a close that does not come.
    DialogManager::HideDialog();
    EXPECT_FALSE(DialogManager::IsShowing());
    DialogManager::ShowDialog(Opens("one"), DialogCategory::Other);
    EXPECT_EQ(opened, (std::vector<std::string>{"one"}));
}

TEST_F(DialogQueueTest, TheTwoQueuesAreIndependent) {
    DialogManager::ShowDialog(Opens("dialog"), DialogCategory::Other);
    OverwrapDialogManager::ShowDialog(Opens("over"), OverwrapDialogCategory::Other);
    EXPECT_EQ(opened, (std::vector<std::string>{"dialog", "over"})) << "a dialog over a dialog opens at once";
    // This one waits behind "dialog" in its own queue, so closing the overlaid dialog must leave
    // it waiting.
    DialogManager::ShowDialog(Opens("next dialog"), DialogCategory::Other);
    OverwrapDialogManager::HideDialog();
    EXPECT_FALSE(OverwrapDialogManager::IsShowing());
    EXPECT_TRUE(DialogManager::IsShowing());
    EXPECT_EQ(opened.size(), 2u) << "closing the top dialog opens nothing from the other queue";
    DialogManager::HideDialog();
    EXPECT_EQ(opened.back(), "next dialog");
}

TEST_F(DialogQueueTest, ADialogThatClosesAsItOpensHandsOnToTheNextOnce) {
    // A notice that closes at once (its scene failed to load, say) calls HideDialog from
    // inside its own show action; each waiting dialog must still open exactly once.
    DialogManager::ShowDialog(Opens("open"), DialogCategory::Other);
    DialogManager::ShowDialog(
        [this] {
            opened.push_back("closes at once");
            DialogManager::HideDialog();
        },
        DialogCategory::Other);
    DialogManager::ShowDialog(Opens("last"), DialogCategory::Other);
    // The outer call opens "closes at once", whose own HideDialog opens "last" before the outer
    // call has returned. On the way back the outer call must neither open another dialog nor clear
    // the showing flag that now belongs to "last".
    DialogManager::HideDialog();
    EXPECT_EQ(opened, (std::vector<std::string>{"open", "closes at once", "last"}));
    EXPECT_TRUE(DialogManager::IsShowing());
    EXPECT_FALSE(DialogManager::ExistsDialog());
}

TEST_F(DialogQueueTest, AnEmptyShowActionCountsAsADialog) {
    DialogManager::ShowDialog(Action{}, DialogCategory::Other);
    EXPECT_TRUE(DialogManager::IsShowing());
    // The second empty action waits, so HideDialog is what opens it. There is nothing to call, yet
    // the dialog still counts as open and needs a HideDialog of its own.
    DialogManager::ShowDialog(Action{}, DialogCategory::Other);
    EXPECT_NO_THROW(DialogManager::HideDialog());
    EXPECT_TRUE(DialogManager::IsShowing());
}

}  // namespace
