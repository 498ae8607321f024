/*
 * Holds the game back until the user has accepted the agreement. Open either runs the callback at
 * once or makes the panel, whose Awake collects the parts and wires the buttons. Accepting on
 * either view goes through agreeEnterGame, which stores the flag, to hide, which destroys the
 * object and runs the callback. The panel reference, age type and callback are static, so Open,
 * the static view methods and the panel instance share them.
 */
#include "sdk/UserAgreementPanel.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/host/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "sdk/KelvixUtils.h"
#include "sdk/PanelTemplate.h"
#include "sdk/StaticStringsKey.h"

namespace {

constexpr const char* kLog = "[UserAgreementPanel] ";
// The order follows ViewType, because ShowView compares the array index with the enum value.
const char* const kViewPaths[] = {"content/AgreementView", "content/QuitView", "content/AgeTipsView"};
// The order follows AgeType: Age16 = 2 selects "16", and with it the parts Image16 and AgeTips16.
const char* const kAgeNames[] = {"8", "12", "16", "18"};

}  // namespace

UserAgreementPanel::UserAgreementPanel()
    : url01Str(StaticStringsKey::UserAgreementUrl()),
      url02Str(StaticStringsKey::PrivacyUrl()),
      url03Str(StaticStringsKey::ChildrenPrivacyUrl()) {}

// A preference that was never written reads as 0 and so counts as not agreed.
bool UserAgreementPanel::HasAgreed() { return engine::PlayerPrefs::GetInt(HasAgreeFlgKey, 0) == 1; }

void UserAgreementPanel::Open(AgeType ageType, Action enterGameCallback) {
    if (HasAgreed()) {
        if (enterGameCallback) enterGameCallback();
        return;
    }
    // Set before the panel is made, because Awake reaches ShowAgeType through ShowView and reads
    // this value there.
    s_ageType = ageType;
    if (!s_panel) {
        engine::GameObject* go = PanelTemplate::Make(TemplatePath, InstanceName);
        if (!go) {
            // Without the panel nobody could agree: the game goes on rather than waiting forever.
            if (enterGameCallback) enterGameCallback();
            return;
        }
        s_panel = go->GetComponent<UserAgreementPanel>();
        if (!s_panel)
            engine::Log::Error(std::string(kLog) + TemplatePath + " has no UserAgreementPanel at its root");
    }
    // A callback still waiting from an earlier Open is replaced here without being called.
    s_enterGameCallback = std::move(enterGameCallback);
    // Needed for a panel that was already open, whose badge and tips still show the previous age
    // type.
    ShowAgeType();
}

// A missing part is logged and returned as null. The users of the stored parts test for that, so
// the remaining parts of the panel keep working.
engine::GameObject* UserAgreementPanel::Part(const std::string& path) const {
    engine::Transform* t = gameObject()->transform()->Find(path);
    if (!t) engine::Log::Error(std::string(kLog) + "the panel has no part " + path);
    return t ? t->gameObject() : nullptr;
}

void UserAgreementPanel::OnClick(const std::string& path, void (UserAgreementPanel::*handler)()) {
    engine::GameObject* go = Part(path);
    auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        if (go) engine::Log::Error(std::string(kLog) + path + " is no button");
        return;
    }
    // The listener holds a Ref instead of a bare `this`, so a click that arrives after the panel
    // is gone does nothing.
    button->onClick.AddListener([self = engine::Ref<UserAgreementPanel>(this), handler] {
        if (self) (self.get()->*handler)();
    });
}

void UserAgreementPanel::Awake() {
    for (size_t i = 0; i < views.size(); ++i) views[i] = Part(kViewPaths[i]);
    for (size_t i = 0; i < ageBadges.size(); ++i) {
        ageBadges[i] = Part(std::string("content/AgreementView/AgeButton/Image") + kAgeNames[i]);
        ageTips[i] = Part(std::string("content/AgeTipsView/AgeTips") + kAgeNames[i]);
    }
    OnClick("content/AgreementView/OKButton", &UserAgreementPanel::agreeEnterGame);
    OnClick("content/AgreementView/CancelButton", &UserAgreementPanel::OnCancel);
    OnClick("content/AgreementView/AgeButton", &UserAgreementPanel::OnAge);
    OnClick("content/AgreementView/Url01Button", &UserAgreementPanel::OnUrl01);
    OnClick("content/AgreementView/Url02Button", &UserAgreementPanel::OnUrl02);
    OnClick("content/QuitView/OKButton", &UserAgreementPanel::agreeEnterGame);
    OnClick("content/QuitView/CancelButton", &UserAgreementPanel::OnQuitButton);
    OnClick("content/QuitView/Url01Button", &UserAgreementPanel::OnUrl01);
    OnClick("content/QuitView/Url02Button", &UserAgreementPanel::OnUrl02);
    OnClick("content/QuitView/Url03Button", &UserAgreementPanel::OnUrl03);
    OnClick("content/AgeTipsView/CloseButton", &UserAgreementPanel::OnCloseAgeTips);
    // Open finds the panel only after it was made; until then the views are this one's.
    if (!s_panel) s_panel = this;
    // Has to follow the assignment above: ShowView works through s_panel and returns without
    // effect while that is empty.
    ShowView(ViewType::AgreementView);
}

void UserAgreementPanel::OnDestroy() {
    // The comparison keeps a panel that is destroyed late from clearing the reference to a newer
    // one.
    if (s_panel.get() == this) s_panel = nullptr;
}

void UserAgreementPanel::ShowView(ViewType viewId) {
    UserAgreementPanel* panel = s_panel.get();
    if (!panel) return;
    // QuitView = 1 activates views[1] and hides views[0] and views[2]. Parts that Awake did not
    // find are skipped.
    for (size_t i = 0; i < panel->views.size(); ++i)
        if (panel->views[i]) panel->views[i]->SetActive(static_cast<int>(i) == static_cast<int>(viewId));
    ShowAgeType();
}

void UserAgreementPanel::ShowAgeType() {
    UserAgreementPanel* panel = s_panel.get();
    if (!panel) return;
    // Used as the index for both arrays: Age12 = 1 shows Image12 and AgeTips12 and hides the other
    // three of each.
    const auto shown = static_cast<size_t>(s_ageType);
    for (size_t i = 0; i < panel->ageBadges.size(); ++i) {
        if (panel->ageBadges[i]) panel->ageBadges[i]->SetActive(i == shown);
        if (panel->ageTips[i]) panel->ageTips[i]->SetActive(i == shown);
    }
}

void UserAgreementPanel::agreeEnterGame() {
    if (agreed) return;  // OK on both views in one frame still enters once
    agreed = true;
    engine::PlayerPrefs::SetInt(HasAgreeFlgKey, 1);
    try {
        engine::PlayerPrefs::Save();
    } catch (const std::exception& e) {
        // Kept in memory for this run; the next launch asks again.
        engine::Log::Warning(std::string(kLog) + "the agreement could not be stored (" + e.what() + ")");
    }
    // Reached after a failed save as well, so a storage error does not keep the user out of the
    // game.
    hide();
}

void UserAgreementPanel::hide() {
    // Cleared here instead of leaving it to OnDestroy, so the callback below no longer finds this
    // panel as the open one.
    if (s_panel.get() == this) s_panel = nullptr;
    engine::Destroy(gameObject());
    // Moved out and cleared before the call. A callback that calls Open can then store a new
    // action without losing it afterwards, and a second hide does not run the old one again.
    Action callback = std::move(s_enterGameCallback);
    s_enterGameCallback = nullptr;
    if (callback) callback();
}

void UserAgreementPanel::OnCancel() { ShowView(ViewType::QuitView); }

void UserAgreementPanel::ShowAgeTips(bool show) {
    // Switches this one view and leaves the others as they are, whereas ShowView would hide the
    // agreement underneath.
    if (auto& tips = views[static_cast<size_t>(ViewType::AgeTipsView)]) tips->SetActive(show);
}

void UserAgreementPanel::OnAge() { ShowAgeTips(true); }
void UserAgreementPanel::OnCloseAgeTips() { ShowAgeTips(false); }

void UserAgreementPanel::OnUrl01() { KelvixUtils::OpenUrl(url01Str); }
void UserAgreementPanel::OnUrl02() { KelvixUtils::OpenUrl(url02Str); }
void UserAgreementPanel::OnUrl03() { KelvixUtils::OpenUrl(url03Str); }
void UserAgreementPanel::OnQuitButton() { engine::Application::Quit(); }

// The names stand in value order, from Age8 = 0 to Age18 = 3.
RADISH_ENUM(UserAgreementPanel::AgeType, "Age8", "Age12", "Age16", "Age18");

RADISH_COMPONENT(UserAgreementPanel, engine::Component) {
    t.Field("url01Str", &UserAgreementPanel::url01Str)
        .Field("url02Str", &UserAgreementPanel::url02Str)
        .Field("url03Str", &UserAgreementPanel::url03Str);
}
