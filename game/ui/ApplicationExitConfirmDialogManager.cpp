/*
 * Shows the quit confirmation as a queued dialog. ShowDialog hands DialogManager an action that
 * loads the dialog's scene; the component in it then stops game time and stacks its own Hide as
 * the back action. Closing runs through that stack to Hide, which undoes the pause, frees the
 * queue and unloads the scene one frame later.
 */
#include "game/ui/ApplicationExitConfirmDialogManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/flow/TransitionManager.h"
#include "game/ui/BackButtonManager.h"
#include "game/ui/DialogManager.h"
#include "util/TimedCalls.h"

void ApplicationExitConfirmDialogManager::ShowDialog() {
    DialogManager::ShowDialog(
        [] {
            // Looked up when the queue runs the action, which may be long after ShowDialog was
            // called.
            if (auto* transitions = TransitionManager::Instance())
                transitions->LoadSceneAdditive(GameScenes::ApplicationExitConfirmDialog,
                                               SceneType::ManualUnloadOnly);
        },
        DialogCategory::Other);
}

void ApplicationExitConfirmDialogManager::Awake() {
    engine::Time::SetTimeScale(0);
    // A weak handle: the action may outlive the dialog when its scene goes some other way.
    engine::Ref<ApplicationExitConfirmDialogManager> self(this);
    auto* back = BackButtonManager::Instance();
    if (!back) return;
    back->SetAction([self] {
        if (self) self->Hide();
    });
}

void ApplicationExitConfirmDialogManager::OnExit() { engine::Application::Quit(); }

void ApplicationExitConfirmDialogManager::OnHide() {
    // Popping also runs the action, so with this dialog on top the call ends in Hide.
    if (auto* back = BackButtonManager::Instance()) back->PopAction();
}

void ApplicationExitConfirmDialogManager::Hide() {
    DialogManagerParent::Hide();
    TimedCalls::CallWaitForOneFrame(this, [] {
        // Restored before HideDialog, because that call may run the next waiting show action,
        // whose own change to the time scale must stand.
        engine::Time::SetTimeScale(1);
        DialogManager::HideDialog();
        if (auto* transitions = TransitionManager::Instance())
            transitions->UnloadScene(GameScenes::ApplicationExitConfirmDialog);
    });
}

RADISH_COMPONENT(ApplicationExitConfirmDialogManager, DialogManagerParent) {
    t.Method("OnExit", &ApplicationExitConfirmDialogManager::OnExit)
        .Method("OnHide", &ApplicationExitConfirmDialogManager::OnHide);
}

// Passes ShowDialog as the generic action, which stays set after each press.
void ApplicationExitConfirmDialogManager::AnswerTheBackKey() {
    if (auto* back = BackButtonManager::Instance())
        back->SetGenericAction(&ApplicationExitConfirmDialogManager::ShowDialog);
    else
        engine::Log::Error(
            "ApplicationExitConfirmDialogManager: no BackButtonManager to answer the back key");
}
