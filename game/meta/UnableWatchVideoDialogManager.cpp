#include "game/meta/UnableWatchVideoDialogManager.h"

#include "engine/core/Registry.h"
#include "game/flow/TransitionManager.h"
#include "game/ui/BackButtonManager.h"
#include "util/TimedCalls.h"

RADISH_COMPONENT(UnableWatchVideoDialogManager, DialogManagerParent) {
    t.Method("OnHide", &UnableWatchVideoDialogManager::OnHide)
        .Method("OnHided", &UnableWatchVideoDialogManager::OnHided);
}

void UnableWatchVideoDialogManager::ShowDialog() {
    if (auto* transitions = TransitionManager::Instance())
        transitions->LoadSceneAdditive(GameScenes::UnableWatchVideoDialog, SceneType::ManualUnloadOnly);
}

void UnableWatchVideoDialogManager::Awake() {
    // A weak handle: the action may outlive the dialog when its scene goes some other way.
    engine::Ref<UnableWatchVideoDialogManager> self(this);
    if (auto* back = BackButtonManager::Instance())
        back->SetAction([self] {
            if (!self || self->isHiding) return;
            self->Hide();
            // Nothing would ever end a hide animation that is not there.
            if (!self->dialogAnimator) self->OnHided();
        });
}

void UnableWatchVideoDialogManager::OnHide() {
    if (auto* back = BackButtonManager::Instance()) back->PopAction();
}

void UnableWatchVideoDialogManager::OnHided() {
    TimedCalls::CallWaitForOneFrame(this, [] {
        if (auto* transitions = TransitionManager::Instance())
            transitions->UnloadScene(GameScenes::UnableWatchVideoDialog);
    });
}
