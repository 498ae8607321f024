#include "game/ui/SyncButtonColor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

void SyncButtonColor::Awake() {
    selectable = gameObject()->GetComponent<engine::Selectable>();
    if (!selectable) return;
    fadeDuration = selectable->colors.fadeDuration;
    graphics.Record(*this);
}

bool SyncButtonColor::Tinting() const {
    return selectable && selectable->transition == engine::SelectableTransition::ColorTint;
}

// Always from the recorded colours, so that a change back and forth halfway through a fade
// never tints twice.
engine::Color SyncButtonColor::TintFor(bool interactable) const {
    return interactable ? engine::Color::White() : selectable->colors.disabledColor;
}

void SyncButtonColor::OnEnable() {
    if (!Tinting()) return;
    // Fades end with the object's deactivation, so the state is shown at once.
    const bool interactable = selectable->IsInteractable();
    graphics.Set(TintFor(interactable));
    interactableChanges.Restart(interactable);
}

void SyncButtonColor::LateUpdate() {
    if (Tinting()) interactableChanges.Observe(selectable->IsInteractable());
}

void SyncButtonColor::ChangeInteractable(bool interactable) {
    if (Tinting()) graphics.FadeTo(this, TintFor(interactable), fadeDuration);
}

RADISH_COMPONENT(SyncButtonColor, engine::Component) {}
