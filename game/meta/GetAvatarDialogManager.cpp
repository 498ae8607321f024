/*
 * Shows an avatar and either offers it for a video or plays its reveal straight away. Both entry
 * points go through Queue, which passes the request to the new scene's Awake in LocalCacheManager.
 * Two flags divide the work: isHiding shuts out the buttons while a video or reveal runs, and
 * closing makes Hide run once. OnNo and OnEnd both close by popping the back-button action that
 * calls Hide.
 */
#include "game/meta/GetAvatarDialogManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "game/data/LocalCacheManager.h"
#include "game/data/Records.h"
#include "game/flow/TransitionManager.h"
#include "game/lang/LanguageTool.h"
#include "game/meta/AdManager.h"
#include "game/meta/AvatarIcon.h"
#include "game/ui/BackButtonManager.h"
#include "game/ui/OverwrapDialogManager.h"
#include "game/ui/Utils.h"
#include "util/TimedCalls.h"

RADISH_COMPONENT(GetAvatarDialogManager, DialogManagerParent) {
    t.Field("avatarIconPivotArray", &GetAvatarDialogManager::avatarIconPivotArray)
        .Field("nameTextArray", &GetAvatarDialogManager::nameTextArray)
        .Field("animator", &GetAvatarDialogManager::animator)
        .Method("OnYes", &GetAvatarDialogManager::OnYes)
        .Method("OnNo", &GetAvatarDialogManager::OnNo)
        .Method("OnEnd", &GetAvatarDialogManager::OnEnd);
}

static const std::string GetTrigger = "Get";

void GetAvatarDialogManager::ShowDialog(std::shared_ptr<AvatarData> avatarData, YesCallback yesCallback,
                                        ClosedCallback callback) {
    Queue(std::move(avatarData), false, std::move(yesCallback), std::move(callback));
}

void GetAvatarDialogManager::ShowGetDialog(std::shared_ptr<AvatarData> avatarData, ClosedCallback callback) {
    // The reveal form never needs a video, as Awake blocks OnYes for it; the stand-by callback
    // merely reports failure.
    Queue(
        std::move(avatarData), true, [](ActionBool result) { result(false); }, std::move(callback));
}

void GetAvatarDialogManager::Queue(std::shared_ptr<AvatarData> avatarData, bool isGet,
                                   YesCallback yesCallback, ClosedCallback callback) {
    // Missing callbacks get defaults that let the dialog finish: no video counts as a failed one
    // and closes it, and no closing callback means the scene is unloaded.
    if (!yesCallback) yesCallback = [](ActionBool result) { result(false); };
    if (!callback) callback = [] { return false; };
    OverwrapDialogManager::ShowDialog(
        [avatarData = std::move(avatarData), isGet, yes = std::move(yesCallback),
         done = std::move(callback)] {
            // Written when the queue opens this request, not when it is made, so waiting requests
            // do not overwrite each other's values.
            LocalCacheManager::Save(IsGetTag, isGet);
            LocalCacheManager::Save(AvatarDataTag, avatarData);
            LocalCacheManager::Save(YesCallbackTag, yes);
            LocalCacheManager::Save(CallbackTag, done);
            if (auto* transitions = TransitionManager::Instance())
                transitions->LoadSceneAdditive(GameScenes::GetAvatarDialog, SceneType::Default);
        },
        OverwrapDialogCategory::Other);
}

void GetAvatarDialogManager::Awake() {
    // The avatar is dereferenced below without a test, so openers must pass one that is not null.
    auto avatar = LocalCacheManager::Load<std::shared_ptr<AvatarData>>(AvatarDataTag);
    for (auto& text : nameTextArray)
        if (text) text->SetText(avatar->Name());
    for (auto& pivot : avatarIconPivotArray)
        if (pivot) AvatarIcon::Create(*avatar, pivot.get());
    engine::Ref<GetAvatarDialogManager> self(this);
    auto* back = BackButtonManager::Instance();
    if (back)
        back->SetAction([self] {
            if (self) self->Hide();
        });
    if (LocalCacheManager::Load<bool>(IsGetTag)) {
        // Blocks OnYes and OnNo during the reveal. Hide can still run because it tests closing
        // instead, and the back key stays disabled until OnEnd.
        isHiding = true;
        if (back) back->SetDisable();
        if (animator) animator->SetTrigger(GetTrigger);
    }
}

void GetAvatarDialogManager::OnYes() {
    if (isHiding) return;
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->IsLoadedRewardVideo()) {
        if (Utils* utils = Utils::Instance()) utils->ShowTip(LanguageTool::GetLanguageValue("ADError"));
        return;
    }
    // Set before the callback starts, so a second tap cannot start a second video.
    isHiding = true;
    if (auto* back = BackButtonManager::Instance()) back->SetDisable();
    engine::Ref<GetAvatarDialogManager> self(this);
    LocalCacheManager::Load<YesCallback>(YesCallbackTag)([self](bool rewarded) {
        if (!self) return;
        // Without an animator there is no reveal to end in OnEnd, so even a rewarded video closes
        // the dialog directly.
        if (rewarded && self->animator)
            self->animator->SetTrigger(GetTrigger);
        else
            self->OnEnd();
    });
}

void GetAvatarDialogManager::OnNo() {
    if (isHiding) return;
    if (auto* back = BackButtonManager::Instance()) back->PopAction();
}

void GetAvatarDialogManager::OnEnd() {
    // A late second call must not pop again, as that would take an action belonging to another
    // screen.
    if (closing) return;
    if (auto* back = BackButtonManager::Instance()) {
        // The back key was disabled for the video or reveal, so it is enabled before the pop that
        // closes the dialog.
        back->SetEnable();
        back->PopAction();
    }
}

void GetAvatarDialogManager::Hide() {
    if (closing) return;
    closing = true;
    DialogManagerParent::Hide();
    TimedCalls::CallWaitForOneFrame(this, [] {
        // Read before HideDialog, which may open the next queued request and overwrite this slot;
        // the answer is kept for the unload decision below.
        const bool keepScene = LocalCacheManager::Load<ClosedCallback>(CallbackTag)();
        OverwrapDialogManager::HideDialog();
        if (!keepScene)
            if (auto* transitions = TransitionManager::Instance())
                transitions->UnloadScene(GameScenes::GetAvatarDialog);
    });
}
