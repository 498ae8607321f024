/*
 * Runs the tip line as a small two-state timer: ShowTip writes the text and shows the panel,
 * Update counts frame time, and TipActive is the one place that switches the state.
 */
#include "game/ui/UITip.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/lang/LanguageTool.h"
#include "game/ui/Utils.h"

void UITip::Awake() { TipActive(false); }

void UITip::ShowFailedVideoTip() {
    if (Utils* utils = Utils::Instance())
        utils->ShowTip(LanguageTool::GetLanguageValue("ADError"));
    else
        engine::Log::Error("UITip: no Utils to show the tip through");
}

void UITip::Update() {
    if (!isShow) return;
    timer += engine::Time::deltaTime();
    // With TimeCount 1 and frames of 0.25 seconds, the fourth Update hides the tip.
    if (timer >= TimeCount) TipActive(false);
}

void UITip::TipActive(bool active) {
    if (tipBg)
        tipBg->SetActive(active);
    else
        engine::Log::Error("UITip on '" + gameObject()->Path() + "' has no tipBg to show");
    // Reset on showing as well as hiding, so every tip gets its full time. The state changes even
    // without a panel, so isShow still expires.
    timer = 0;
    isShow = active;
}

void UITip::ShowTip(const std::string& tipText) {
    if (isShow) return;
    if (Text_tip)
        Text_tip->text = tipText;
    else
        engine::Log::Error("UITip on '" + gameObject()->Path() + "' has no Text_tip to write in");
    TipActive(true);
}

RADISH_COMPONENT(UITip, engine::Component) {
    t.Field("tipBg", &UITip::tipBg)
        .Field("Text_tip", &UITip::Text_tip)
        .Field("isShow", &UITip::isShow)
        .Field("TimeCount", &UITip::TimeCount)
        .Field("timer", &UITip::timer)
        .Method("TipActive", &UITip::TipActive)
        .Method("ShowTip", &UITip::ShowTip);
}
