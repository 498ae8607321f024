#pragma once
// The user agreement panel: the agreement view (agree, disagree, the age rating badge and the
// two policy links), the quit confirmation after a disagree (agree after all, or quit the
// game) and the age tips shown over the agreement view. Agreeing stores "HasAgreeFlg" = 1;
// from then on Open calls its callback at once and shows nothing. Quitting stores nothing, so
// the agreement is asked again at the next launch.
//
// Made from the template "UI/Common/UserAgreement" by Open, one panel at a time; the parts are
// found under the panel by their paths ("content/AgreementView/OKButton", ...). The page
// addresses default to the publisher settings (StaticStringsKey).
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "util/ActionExtensions.h"

namespace engine {
class Button;
}

class UserAgreementPanel : public engine::Component {
public:
    enum class AgeType : int32_t { Age8 = 0, Age12 = 1, Age16 = 2, Age18 = 3 };
    enum class ViewType { AgreementView = 0, QuitView = 1, AgeTipsView = 2 };

    static inline const std::string TemplatePath = "UI/Common/UserAgreement";
    static inline const std::string InstanceName = "UserAgreement";
    // Unprefixed player preference: 1 once the user has agreed.
    static inline const std::string HasAgreeFlgKey = "HasAgreeFlg";

    // The user agreement, the privacy policy and the children's privacy guide.
    std::string url01Str;
    std::string url02Str;
    std::string url03Str;

    UserAgreementPanel();

    // Agreed before: calls `enterGameCallback` and ends. Otherwise keeps the age type and the
    // callback and makes the panel unless one is open (a second Open only replaces them).
    static void Open(AgeType ageType, Action enterGameCallback);
    static UserAgreementPanel* userAgreementPanel() { return s_panel.get(); }
    static AgeType ageType() { return s_ageType; }
    static bool HasAgreed();

    // Shows only the named view. The age button shows the tips over the agreement instead.
    static void ShowView(ViewType viewId);
    // The badge and the tips text of the current age type, the others hidden.
    static void ShowAgeType();

    void Awake() override;
    void OnDestroy() override;

    void agreeEnterGame();
    void hide();

private:
    engine::GameObject* Part(const std::string& path) const;
    void OnClick(const std::string& path, void (UserAgreementPanel::*handler)());
    void OnCancel();
    // The age tips over the agreement view, which stays.
    void ShowAgeTips(bool show);
    void OnAge();
    void OnCloseAgeTips();
    void OnUrl01();
    void OnUrl02();
    void OnUrl03();
    void OnQuitButton();

    std::array<engine::Ref<engine::GameObject>, 3> views;
    std::array<engine::Ref<engine::GameObject>, 4> ageBadges;
    std::array<engine::Ref<engine::GameObject>, 4> ageTips;
    bool agreed = false;

    static inline engine::Ref<UserAgreementPanel> s_panel;
    static inline AgeType s_ageType = AgeType::Age8;
    static inline Action s_enterGameCallback;
};
