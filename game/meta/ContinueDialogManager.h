#pragma once
// The continue offer after a failed stage: a gauge that empties over Const::ContinuableTime
// seconds of real time (the stage is paused by the time scale meanwhile), the continue button,
// and the refusal button, shown from half the time on. The end of the countdown, the refusal
// button and the back key all refuse. Exactly one of the two callbacks runs, once the dialog
// has closed. Its scene ContinueDialog is loaded additively through the dialog queue.
//
//   ContinueDialogManager::ShowDialog([this] { WatchVideo(); }, [this] { GiveUp(); });
#include <string>

#include "engine/core/Object.h"
#include "game/ui/DialogManagerParent.h"
#include "util/ActionExtensions.h"
#include "util/RoutineHandle.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class ContinueDialogManager : public DialogManagerParent {
public:
    // Where ShowDialog leaves the callbacks for the dialog (LocalCacheManager).
    static inline const std::string YesCallbackTag = "ContinueDialogYesCallback";
    static inline const std::string NoCallbackTag = "ContinueDialogNoCallback";

    engine::Ref<engine::Image> gauge;  // a filled image: 1 at the start, 0 when time is up
    engine::Ref<engine::Button> noButton;
    bool isYes = false;
    RoutineHandle gaugeRoutine;

    // Queues the dialog on DialogManager; it opens at once when no other dialog is open.
    static void ShowDialog(Action yesCallback, Action noCallback);

    // The creation step: starts the countdown and puts the close step on the back-button stack.
    void Awake() override;

    // The continue button.
    void OnYes();
    // The refusal button, and the end of the countdown.
    void OnNo();
    // The base step, then one frame later: the queue's HideDialog, the yes or the no callback,
    // the unload of the scene.
    void Hide() override;
};
