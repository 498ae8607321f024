/*
 * Fills one detail page from a costume record and the player's data, all in a single Initialize
 * call. The record's own checks decide which parts appear: the gauge while the condition is unmet
 * and measurable, the video button once it is met, the gacha button by the kind of condition.
 */
#include "game/meta/AvatarDetail.h"

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/Records.h"
#include "game/meta/AvatarIcon.h"
#include "game/ui/GaugeX.h"

RADISH_COMPONENT(AvatarDetail, engine::Component) {
    t.Field("nameText", &AvatarDetail::nameText)
        .Field("acquisitionConditionText", &AvatarDetail::acquisitionConditionText)
        .Field("progressText", &AvatarDetail::progressText)
        .Field("progressGauge", &AvatarDetail::progressGauge)
        .Field("transitionToGachaButton", &AvatarDetail::transitionToGachaButton)
        .Field("adButton", &AvatarDetail::adButton)
        .Field("avatarIconPivot", &AvatarDetail::avatarIconPivot)
        .Field("silhouetteIcon", &AvatarDetail::silhouetteIcon);
}

static void Show(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

// Meant to run once per page: the button listeners are added, not replaced, so a second call would
// make each click act twice. The avatar must not be null.
void AvatarDetail::Initialize(const GameData& gameData, std::shared_ptr<AvatarData> avatar,
                              Action transitionToGacha, Action onClickAd) {
    avatarData = std::move(avatar);
    const AvatarData& a = *avatarData;
    if (progressGauge) progressGauge->Initialize(0);
    if (transitionToGachaButton)
        transitionToGachaButton->onClick.AddListener(ActionExtensions::OrEmpty(std::move(transitionToGacha)));
    if (adButton) adButton->onClick.AddListener(ActionExtensions::OrEmpty(std::move(onClickAd)));

    if (nameText) nameText->SetText(a.silhouette ? SilhouetteName : a.Name());
    if (acquisitionConditionText) acquisitionConditionText->SetText(a.AcquisitionConditionText());
    if (progressText) progressText->SetText(a.GetAcquisitionConditionProgressText(gameData));
    const bool met = a.CheckGetAvatar(gameData);
    const float progress = a.GetAcquisitionConditionProgress(gameData);
    // A negative progress gets no gauge. Progress 0.4 while unmet shows it; -1, or whatever
    // progress once the condition is met, hides it.
    const bool gaugeShown = progress >= 0 && !met;
    Show(progressGauge.get(), gaugeShown);
    if (gaugeShown) progressGauge->GaugeAnimation(0, progress, GaugeSeconds);
    Show(adButton.get(), met);
    // Depends on the kind of condition alone, so it can show beside the video button.
    Show(transitionToGachaButton.get(), a.AcquisitionCondition() == AcquisitionCondition::Gacha);

    if (silhouetteIcon) silhouetteIcon->SetActive(a.silhouette);
    if (engine::GameObject* icon = AvatarIcon::Create(a, avatarIconPivot.get()))
        if (a.silhouette) AvatarIcon::Blacken(*icon);
}
