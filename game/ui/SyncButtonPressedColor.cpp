#include "game/ui/SyncButtonPressedColor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

void SyncButtonPressedColor::Awake() {
    button = gameObject()->GetComponent<engine::Button>();
    syncGraphics.Record(*this);
}

// Only a tint this component put on is taken back, so that the disabled tint of a button
// that cannot be used stays.
void SyncButtonPressedColor::FadePressed(bool pressed) {
    if (!button || pressed == tinted || (pressed && !button->IsInteractable())) return;
    tinted = pressed;
    syncGraphics.FadeTo(this, pressed ? button->colors.pressedColor : engine::Color::White(), fadeDuration);
}

// A button hidden while pressed (its click closed the panel) shows its own colours next time.
void SyncButtonPressedColor::OnDisable() {
    isPressed = false;
    if (!tinted) return;
    tinted = false;
    syncGraphics.Set(engine::Color::White());
}

void SyncButtonPressedColor::OnPointerDown(engine::PointerEventData&) {
    isPressed = true;
    FadePressed(true);
}

void SyncButtonPressedColor::OnPointerUp(engine::PointerEventData&) {
    isPressed = false;
    FadePressed(false);
}

void SyncButtonPressedColor::OnPointerEnter(engine::PointerEventData&) {
    if (isPressed) FadePressed(true);
}

void SyncButtonPressedColor::OnPointerExit(engine::PointerEventData&) {
    if (isPressed) FadePressed(false);
}

RADISH_COMPONENT(SyncButtonPressedColor, engine::Component) {
    t.Field("fadeDuration", &SyncButtonPressedColor::fadeDuration);
}
