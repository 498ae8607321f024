/*
 * Reduces pointer, selection and interactability changes to one visual state and fades the target
 * graphic to that state's colour. The event handlers record flags and call EvaluateAndTransition,
 * which derives the state, stores it in shown_ and passes it to the virtual DoStateTransition.
 * Update compares the derived state with shown_ to catch changes that came without an event.
 * Selection itself is held by the event system; hasSelection_ is a local copy.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(*gameObject());
}

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    // A control that can no longer be used gives up the selection, but only if it is the one
    // holding it.
    if (!value && EventSystem::current() &&
        EventSystem::current()->currentSelectedGameObject() == gameObject())
        EventSystem::current()->SetSelectedGameObject(nullptr);
    EvaluateAndTransition();
}

// The order is the priority. A control pressed with the pointer over it shows Pressed; after
// release it shows Selected if it was selected, and Highlighted only if not.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // OnDisable cleared the flag without touching the event system's selection, so it is read back
    // here.
    if (EventSystem::current() && EventSystem::current()->currentSelectedGameObject() == gameObject())
        hasSelection_ = true;
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // Flags are dropped because a release or exit may not arrive while disabled, which would leave
    // the control looking pressed later. The tint returns to white at once, so the graphic shows
    // its own colour.
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    shown_ = SelectionState::Normal;
    if (transition == SelectableTransition::ColorTint && targetGraphic)
        targetGraphic->CrossFadeColor(Color::White(), 0, true, true);
}

void Selectable::Update() {
    // Picks up changes that bypass the setters: the field written directly, a canvas group.
    if (currentSelectionState() != shown_) EvaluateAndTransition();
}

void Selectable::EvaluateAndTransition(bool instant) {
    // While inactive the flags still change but nothing fades. An instant call passes regardless,
    // and OnEnable uses that to set the first colour.
    if (!isActiveAndEnabled() && !instant) return;
    shown_ = currentSelectionState();
    DoStateTransition(shown_, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != SelectableTransition::ColorTint || !targetGraphic) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    // The multiplier scales alpha as well: the default disabled alpha of 0.5 with a multiplier of
    // 0.5 gives 0.25.
    float m = colors.colorMultiplier;
    targetGraphic->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, instant ? 0 : colors.fadeDuration,
                                  true, true);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable() && navigation != NavigationMode::None && EventSystem::current())
        EventSystem::current()->SetSelectedGameObject(gameObject());
    // Recorded even when not interactable. The state stays Disabled then, but turns to Pressed if
    // the control becomes usable during the press.
    pointerDown_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // pointerDown_ is left alone, so a press that slides off the control still shows Pressed until
    // OnPointerUp.
    pointerInside_ = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    EvaluateAndTransition();
}

}  // namespace engine

RADISH_ENUM(engine::SelectableTransition, "None", "ColorTint");
RADISH_ENUM(engine::NavigationMode, "None", "Automatic");

namespace engine {
RADISH_STRUCT(ColorBlock) {
    t.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
}

RADISH_COMPONENT(Selectable, Component) {
    t.Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("navigation", &Selectable::navigation)
        .Field("isDefault", &Selectable::isDefault)
        .Method("SetInteractable", &Selectable::SetInteractable);
}
}  // namespace engine
