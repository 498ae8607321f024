/*
 * Fills the gauge in two stages: Show sets the starting share at once, then a delayed lerp raises
 * the fill and the percentage together. The lerp's steps share one highest-percent mark, which
 * decides when to vibrate. Share and Percent turn stage numbers into the fill and the shown
 * figure, so both come from the same value.
 */
#include "game/stage/AvatarProgress.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/VibrationManager.h"
#include "game/data/Records.h"
#include "util/TimedCalls.h"

namespace {
// The share of the way from prev to value that `stage` stands at, 0 to 1.
float Share(int prev, int value, int stage) {
    // With prev 5 and value 10, stage 7 gives (7 - 5) / (10 - 5) = 0.4.
    return engine::Mathf::InverseLerp(static_cast<float>(prev), static_cast<float>(value),
                                      static_cast<float>(stage));
}
// Whole percent of a share; the small lift keeps 0.29 x 100 = 28.999 from showing 28.
int Percent(float share) { return static_cast<int>(0.001f + share * 100); }
}  // namespace

void AvatarProgress::Show(int prev, int stage, const AvatarData& avatarData, Action callback) {
    gauge->gameObject()->SetActive(true);
    // The stage before the one just cleared is the start: for prev 5, value 10 and stage 7 the
    // gauge runs from 0.2 to 0.4.
    const float from = Share(prev, avatarData.value, stage - 1);
    const float to = Share(prev, avatarData.value, stage);
    const int shown = Percent(from);
    ShowPercent(shown);
    engine::Vector3 p = progressText->transform()->localPosition();
    // The label's lift grows twice as fast as the gauge and stops at half: 0.25 lifts it by 50
    // times the magnification, 0.5 and more by 100 times. It is added to the label's present
    // position, and the lerp does not move the label again.
    p.y += std::min(1.0f, 2 * from) * 100 * progressTextPositionMagnification;
    progressText->transform()->SetLocalPosition(p);
    gauge->fillAmount = from;

    // Shared, because the lerp step is a copied lambda that has to remember the mark between
    // frames. Starting at the percent already shown keeps the first frame from vibrating.
    auto highest = std::make_shared<int>(shown);
    TimedCalls::CallWaitForRealTimeSeconds(
        this, 0.5f, [this, from, to, highest, callback = ActionExtensions::OrEmpty(std::move(callback))] {
            TimedCalls::CallLerpRealtime(
                this, 0.5f,
                [this, from, to, highest](float t) {
                    // Cosine ease, slow at both ends: t 0.25 gives about 0.15, t 0.5 gives 0.5, t
                    // 1 gives 1.
                    const float eased = -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1);
                    const float v = from + (to - from) * eased;
                    gauge->fillAmount = v;
                    const int percent = Percent(v);
                    ShowPercent(percent);
                    if (percent <= *highest) return;
                    *highest = percent;
                    if (auto* vibration = VibrationManager::Instance()) vibration->PlayVibrationOnce();
                },
                callback);
        });
}

void AvatarProgress::Hide() { gauge->gameObject()->SetActive(false); }

void AvatarProgress::ShowPercent(int percent) { progressText->SetText(std::to_string(percent) + "%"); }

RADISH_COMPONENT(AvatarProgress, engine::Component) {
    t.Field("progressTextPositionMagnification", &AvatarProgress::progressTextPositionMagnification)
        .Field("progressText", &AvatarProgress::progressText)
        .Field("gauge", &AvatarProgress::gauge)
        .Method("Hide", &AvatarProgress::Hide);
}
