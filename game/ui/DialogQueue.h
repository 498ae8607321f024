#pragma once
// A show queue: at most one dialog of the queue is open at a time; the others wait in order,
// and the open dialog's HideDialog opens the next. Each class deriving from it (Self) has a
// queue of its own, so DialogManager and OverwrapDialogManager never wait for each other.
// Main thread only.
#include <deque>
#include <utility>

#include "util/ActionExtensions.h"

template <class Self, class Category>
class DialogQueue {
public:
    struct ShowActionData {
        Action showAction;
        Category category = Category::Other;
        void DoShowAction() const { showAction(); }
    };

    // A dialog of this queue is open.
    static inline bool isShowing = false;
    // Dialogs waiting to be shown, front first.
    static inline std::deque<ShowActionData> callbackList;

    static void ShowDialog(Action showAction, Category category = Category::Other) {
        Show(std::move(showAction), category, false);
    }
    // As ShowDialog, but a waiting dialog goes ahead of those already waiting.
    static void ShowDialogFastest(Action showAction, Category category = Category::Other) {
        Show(std::move(showAction), category, true);
    }

    // Called by a dialog once it has closed: opens the next waiting one, or ends the showing.
    static void HideDialog() {
        if (callbackList.empty()) {
            isShowing = false;
            return;
        }
        // Taken out before it runs, so a show action that opens or closes dialogs itself sees
        // the queue without its own entry.
        ShowActionData next = std::move(callbackList.front());
        callbackList.pop_front();
        next.DoShowAction();
    }

    // Whether a dialog is waiting (not whether one is open).
    static bool ExistsDialog() { return !callbackList.empty(); }
    static void RemoveAllCallback() { callbackList.clear(); }
    // Before leaving the scene from inside a dialog: nothing waits and nothing counts as open.
    static void ResetAll() {
        callbackList.clear();
        isShowing = false;
    }

private:
    static void Show(Action showAction, Category category, bool fastest) {
        ShowActionData data{ActionExtensions::OrEmpty(std::move(showAction)), category};
        if (!isShowing) {
            isShowing = true;
            data.DoShowAction();
        } else if (fastest) {
            callbackList.push_front(std::move(data));
        } else {
            callbackList.push_back(std::move(data));
        }
    }
};
