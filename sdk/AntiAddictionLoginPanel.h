#pragma once
// The anti-addiction (real-name) login panel: one login button, whose press calls the login
// callback and closes the panel. Stores nothing. Made from the template
// "UI/Common/AntiAddictionLogin" by Open, one panel at a time; a second Open only replaces
// the callback.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "util/ActionExtensions.h"

class AntiAddictionLoginPanel : public engine::Component {
public:
    static inline const std::string TemplatePath = "UI/Common/AntiAddictionLogin";
    static inline const std::string InstanceName = "AntiAddictionLoginView";
    static inline const std::string LoginButtonPath = "content/AntiAddictionLoginView/LoginButton";

    static void Open(Action loginCallback);
    static AntiAddictionLoginPanel* AntiAddictionLoginView() { return s_panel.get(); }

    void Awake() override;
    void OnDestroy() override;

    void agreeEnterGame();
    void hide();

private:
    bool loggedIn = false;
    static inline engine::Ref<AntiAddictionLoginPanel> s_panel;
    static inline Action s_loginCallback;
};
