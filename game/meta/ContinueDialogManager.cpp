/*
 * Offers a continue against a running clock and answers through one of two callbacks. ShowDialog
 * queues a request that leaves both callbacks in LocalCacheManager and loads the scene; Awake then
 * starts the gauge and registers the closing action. OnYes and OnNo close nothing directly: they
 * pop that back-button action, which stops the gauge and calls Hide. One frame later Hide picks
 * the callback by isYes.
 */
#include "game/meta/ContinueDialogManager.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/data/Const.h"
#include "game/data/LocalCacheManager.h"
#include "game/flow/TransitionManager.h"
#include "game/ui/BackButtonManager.h"
#include "game/ui/DialogManager.h"
#include "util/TimedCalls.h"

RADISH_COMPONENT(ContinueDialogManager, DialogManagerParent) {
    t.Field("gauge", &ContinueDialogManager::gauge)
        .Field("noButton", &ContinueDialogManager::noButton)
        .Method("OnYes", &ContinueDialogManager::OnYes)
        .Method("OnNo", &ContinueDialogManager::OnNo);
}

void ContinueDialogManager::ShowDialog(Action yesCallback, Action noCallback) {
    DialogManager::ShowDialog(
        [yes = ActionExtensions::OrEmpty(std::move(yesCallback)),
         no = ActionExtensions::OrEmpty(std::move(noCallback))] {
            // Saved only when the queue runs this request, so one still waiting cannot overwrite
            // the callbacks of the dialog on screen.
            LocalCacheManager::Save(YesCallbackTag, yes);
            LocalCacheManager::Save(NoCallbackTag, no);
            if (auto* transitions = TransitionManager::Instance())
                transitions->LoadSceneAdditive(GameScenes::ContinueDialog, SceneType::Default);
        },
        DialogCategory::Other);
}

void ContinueDialogManager::Awake() {
    SoundManager::PlayEffect("Sounds/SE/se_continue");
    gaugeRoutine = TimedCalls::CallLerpRealtime(
        this, Const::ContinuableTime,
        [this](float t) {
            // As t goes from 0 to 1, a quarter of the time leaves the gauge at 0.75. The refusal
            // button appears from 0.5 on, and the activeSelf test keeps later ticks from
            // activating it again.
            if (gauge) gauge->fillAmount = 1 - t;
            if (t >= 0.5f && noButton && !noButton->gameObject()->activeSelf())
                noButton->gameObject()->SetActive(true);
        },
        [this] { OnNo(); });
    // A weak handle: the action may outlive the dialog when its scene goes some other way.
    engine::Ref<ContinueDialogManager> self(this);
    if (auto* back = BackButtonManager::Instance())
        back->SetAction([self] {
            if (!self) return;
            TimedCalls::SafeStopRoutine(self->gaugeRoutine);
            self->Hide();
        });
}

void ContinueDialogManager::OnYes() {
    if (isHiding) return;
    // Set before the pop, because the delayed step in Hide chooses the callback by this flag; a
    // refusal leaves it false.
    isYes = true;
    if (auto* back = BackButtonManager::Instance()) back->PopAction();
}

void ContinueDialogManager::OnNo() {
    if (isHiding) return;
    if (auto* back = BackButtonManager::Instance()) back->PopAction();
}

void ContinueDialogManager::Hide() {
    if (isHiding) return;  // one close, one callback
    DialogManagerParent::Hide();
    TimedCalls::CallWaitForOneFrame(this, [this] {
        DialogManager::HideDialog();
        LocalCacheManager::Load<Action>(isYes ? YesCallbackTag : NoCallbackTag)();
        if (auto* transitions = TransitionManager::Instance())
            transitions->UnloadScene(GameScenes::ContinueDialog);
    });
}
