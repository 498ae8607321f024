/*
 * Wires two buttons: the component's own, which opens the debug scene, and debugButton, which
 * flips the visibility of the first. Awake decides from the build setting whether either is shown
 * and gets a listener.
 */
#include "game/debug/DebugOptionButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/host/BuildSettings.h"
#include "game/flow/TransitionManager.h"
#include "game/ui/BackButtonManager.h"
#include "game/ui/DialogManager.h"

void DebugOptionButton::Awake() {
    const bool present = engine::BuildSettings::DebugEntryPoints();
    // isEnable sets whether the button starts visible; debugButton ignores it, so a hidden button
    // can be brought back.
    gameObject()->SetActive(present && isEnable);
    if (debugButton) debugButton->gameObject()->SetActive(present);
    if (!present) return;
    // The listeners hold a Ref and test it, so a press after this component is gone does nothing.
    const engine::Ref<DebugOptionButton> self(this);
    if (auto* own = gameObject()->GetComponent<engine::Button>())
        own->onClick.AddListener([self] {
            if (self) self->OnOpenDebugOption();
        });
    if (debugButton)
        debugButton->onClick.AddListener([self] {
            if (self) self->OnToggle();
        });
}

void DebugOptionButton::OnToggle() {
    isEnable = !isEnable;
    gameObject()->SetActive(isEnable);
}

void DebugOptionButton::OnOpenDebugOption() {
    // Queued dialogs and the back action are cleared before the scene change, so they do not carry
    // over into the debug scene.
    DialogManager::ResetAll();
    if (auto* back = BackButtonManager::Instance()) back->DestroyOneAction();
    if (auto* transitions = TransitionManager::Instance()) transitions->LoadScene(GameScenes::DebugOption);
}

RADISH_COMPONENT(DebugOptionButton, engine::Component) {
    t.Field("debugButton", &DebugOptionButton::debugButton).Field("isEnable", &DebugOptionButton::isEnable);
}
