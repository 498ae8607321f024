#pragma once
// The exit confirmation: opened by the back key when nothing else is open. While it is open the
// game stands still (time scale 0); "Quit" ends the application, "Keep playing" and the back
// key close it. Its scene ApplicationExitConfirmDialog is loaded additively as ManualUnloadOnly,
// so a bulk reset of the dialogs leaves it alone.
#include "game/ui/DialogManagerParent.h"

class ApplicationExitConfirmDialogManager : public DialogManagerParent {
public:
    // Queues the dialog on DialogManager; it opens at once when no other dialog is open.
    static void ShowDialog();
    // Start-up's step once the persistent service object (and its BackButtonManager) exists:
    // a back press with nothing else open asks whether to quit.
    static void AnswerTheBackKey();

    // The creation step: pause the game and put this dialog's Hide on the back-button stack.
    void Awake() override;

    void OnExit();
    // The close button: closes through the back-button stack, as the back key does.
    void OnHide();
    // The base step, then one frame later: time scale 1, the queue's HideDialog, the unload.
    void Hide() override;
};
