#pragma once
// Base of the controls: whether it can be used, and a colour-tint transition on a target
// graphic that follows its state (disabled, pressed, selected, highlighted while the touch is
// over it, else normal). The tint fades in real time, so it also works while the game is
// paused. Canvas groups above that are not interactable disable it too. A subclass that
// overrides Update calls Selectable::Update, which notices state changes made behind the
// setters (the field written directly, a canvas group).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

enum class SelectableTransition { None, ColorTint };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
// Automatic: a press selects the control (it then shows selectedColor until something else is
// pressed). None: it is never selected.
enum class NavigationMode { None, Automatic };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;
    NavigationMode navigation = NavigationMode::Automatic;
    // The control a finger key presses while it shows (EventSystem::FingerTarget).
    bool isDefault = false;

    void SetInteractable(bool value);
    // interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant = false);

private:
    bool pointerInside_ = false, pointerDown_ = false, hasSelection_ = false;
    SelectionState shown_ = SelectionState::Normal;
};

}  // namespace engine
