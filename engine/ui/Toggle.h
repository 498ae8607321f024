#pragma once
// An on/off control: a click flips isOn, shows or hides `graphic` and raises
// onValueChanged. In a ToggleGroup, turning one on turns the others off.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

enum class ToggleTransition { None, Fade };

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn = true;
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    EventOf<bool> onValueChanged;

    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    void SetToggleGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void PlayEffect(bool instant);
    ToggleGroup* registeredIn_ = nullptr;
};

}  // namespace engine
