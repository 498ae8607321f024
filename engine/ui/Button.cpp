/*
 * Funnels pointer clicks and calls from code through Press, which raises onClick only while the
 * button is active and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

RADISH_COMPONENT(Button, Selectable) { t.Field("onClick", &Button::onClick).Method("Press", &Button::Press); }

}  // namespace engine
