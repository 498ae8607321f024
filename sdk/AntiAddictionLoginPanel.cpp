/*
 * Shows a login panel and runs the caller's action when its button is pressed. The current panel
 * and the waiting callback are static, so Open can reuse a living panel. Awake connects the button
 * to agreeEnterGame, which runs the callback and then closes the panel through hide.
 */
#include "sdk/AntiAddictionLoginPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "sdk/PanelTemplate.h"

namespace {

constexpr const char* kLog = "[AntiAddictionLoginPanel] ";

}  // namespace

void AntiAddictionLoginPanel::Open(Action loginCallback) {
    engine::Log::Info(std::string(kLog) + "open -----");
    if (!s_panel) {
        engine::Log::Info(std::string(kLog) + "open 之前没有，重新加载 ------ ");
        engine::GameObject* go = PanelTemplate::Make(TemplatePath, InstanceName);
        if (!go) {
            // Without the panel nobody could log in: the game goes on rather than waiting forever.
            if (loginCallback) loginCallback();
            return;
        }
        s_panel = go->GetComponent<AntiAddictionLoginPanel>();
        if (!s_panel)
            engine::Log::Error(std::string(kLog) + TemplatePath +
                               " has no AntiAddictionLoginPanel at its root");
    }
    // A callback still waiting from an earlier Open is dropped without being called.
    s_loginCallback = std::move(loginCallback);
}

void AntiAddictionLoginPanel::Awake() {
    engine::Transform* t = gameObject()->transform()->Find(LoginButtonPath);
    auto* loginbtn = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!loginbtn) {
        engine::Log::Error(std::string(kLog) + "the panel has no button at " + LoginButtonPath);
        return;
    }
    // The listener holds a Ref and tests it, so a press that arrives after the panel is gone does
    // nothing.
    loginbtn->onClick.AddListener([self = engine::Ref<AntiAddictionLoginPanel>(this)] {
        if (self) self->agreeEnterGame();
    });
}

void AntiAddictionLoginPanel::OnDestroy() {
    // The comparison keeps an old panel's destruction from clearing the reference to a newer one.
    if (s_panel.get() == this) s_panel = nullptr;
}

void AntiAddictionLoginPanel::agreeEnterGame() {
    if (loggedIn) return;
    loggedIn = true;
    Action callback = std::move(s_loginCallback);
    // Moving from the callback does not promise to leave it empty, so it is cleared explicitly
    // before the call.
    s_loginCallback = nullptr;
    if (callback) callback();
    hide();
}

void AntiAddictionLoginPanel::hide() {
    // Cleared at once so that the next Open makes a new panel without depending on when OnDestroy
    // runs.
    if (s_panel.get() == this) s_panel = nullptr;
    engine::Destroy(gameObject());
}

RADISH_COMPONENT(AntiAddictionLoginPanel, engine::Component) {}
