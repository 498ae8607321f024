#pragma once
// A show queue: at most one dialog of the queue is open at a time; the others wait in order,
// and the open dialog's HideDialog opens the next. Each class deriving from it (Self) has a
// queue of its own, so DialogManager and OverwrapDialogManager never wait for each other. The
// queue belongs to the current world: a new world starts with none open and none waiting.
// Main thread only.
#include <deque>
#include <utility>

#include "engine/core/World.h"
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
    static bool IsShowing() { return Current().isShowing; }
    // Dialogs waiting to be shown, front first.
    static const std::deque<ShowActionData>& Waiting() { return Current().waiting; }

    static void ShowDialog(Action showAction, Category category = Category::Other) {
        Show(std::move(showAction), category, false);
    }
    // As ShowDialog, but a waiting dialog goes ahead of those already waiting.
    static void ShowDialogFastest(Action showAction, Category category = Category::Other) {
        Show(std::move(showAction), category, true);
    }

    // Called by a dialog once it has closed: opens the next waiting one, or ends the showing.
    static void HideDialog() {
        Queue& queue = Current();
        if (queue.waiting.empty()) {
            queue.isShowing = false;
            return;
        }
        // Taken out before it runs, so a show action that opens or closes dialogs itself sees
        // the queue without its own entry.
        ShowActionData next = std::move(queue.waiting.front());
        queue.waiting.pop_front();
        next.DoShowAction();
    }

    // Whether a dialog is waiting (not whether one is open).
    static bool ExistsDialog() { return !Current().waiting.empty(); }
    static void RemoveAllCallback() { Current().waiting.clear(); }
    // Before leaving the scene from inside a dialog: nothing waits and nothing counts as open.
    static void ResetAll() {
        Queue& queue = Current();
        queue.waiting.clear();
        queue.isShowing = false;
    }

private:
    struct Queue : engine::WorldSystem {
        bool isShowing = false;
        std::deque<ShowActionData> waiting;
    };
    static Queue& Current() { return engine::World::Current().System<Queue>(); }

    static void Show(Action showAction, Category category, bool fastest) {
        ShowActionData data{ActionExtensions::OrEmpty(std::move(showAction)), category};
        Queue& queue = Current();
        if (!queue.isShowing) {
            queue.isShowing = true;
            data.DoShowAction();
        } else if (fastest) {
            queue.waiting.push_front(std::move(data));
        } else {
            queue.waiting.push_back(std::move(data));
        }
    }
};
