#pragma once
// The notice that no video can be watched right now. It opens at once, outside the dialog
// queue, as a ManualUnloadOnly scene (a bulk reset of the dialogs leaves it alone). Its close
// button and the back key play the hide animation; the animation's end (OnHided) unloads the
// scene. Without a dialog animator the scene is unloaded straight after the close.
#include "game/ui/DialogManagerParent.h"

class UnableWatchVideoDialogManager : public DialogManagerParent {
public:
    static void ShowDialog();

    // The creation step: puts the hide step on the back-button stack.
    void Awake() override;

    // The close button: closes through the back-button stack, as the back key does.
    void OnHide();
    // The end of the hide animation: unloads the scene one frame later.
    void OnHided();
};
