/*
 * Keeps a toggle's state, its graphic and the other members of its group in step. Clicks and
 * setters go through Toggle::Set, which tells the group by NotifyToggleOn; the group answers by
 * calling Set(false) on the others, which consult the group in turn. A toggle joins its group in
 * OnEnable and leaves in OnDisable, and registeredIn_ remembers which group it joined.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetToggleGroup(ToggleGroup* newGroup) {
    // Leaves the group it actually joined, which can differ from `group` since that field is
    // public. A disabled toggle only stores the new group, and OnEnable registers it later.
    if (registeredIn_) registeredIn_->UnregisterToggle(this);
    registeredIn_ = nullptr;
    group = newGroup;
    if (newGroup && isActiveAndEnabled()) {
        newGroup->RegisterToggle(this);
        registeredIn_ = newGroup;
        if (isOn) newGroup->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn == value) return;
    bool was = isOn;
    // Must be stored before the group is asked, since AnyTogglesOn counts this toggle too. When B
    // comes on, A's Set(false) finds B already on and A may go off; when the only one on is
    // switched off, none is found and it goes back on. The others' events are raised before this
    // toggle's own.
    isOn = value;
    if (group && isActiveAndEnabled()) {
        if (isOn || (!group->AnyTogglesOn() && !group->allowSwitchOff)) {
            isOn = true;
            group->NotifyToggleOn(this, sendCallback);
        }
    }
    if (isOn == was) return;  // the last one on in a group that must keep one
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged.Invoke(isOn);
}

void Toggle::PlayEffect(bool instant) {
    if (graphic) graphic->CrossFadeAlpha(isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    Set(!isOn, true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (group) {
        // Joining turns no other member off; EnsureValidState does that when the group starts.
        group->RegisterToggle(this);
        registeredIn_ = group.get();
    }
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (registeredIn_) registeredIn_->UnregisterToggle(this);
    registeredIn_ = nullptr;
    Selectable::OnDisable();
}

void Toggle::Start() { PlayEffect(true); }

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    // Works on a copy because Set raises onValueChanged, whose handlers may add or remove members
    // and would invalidate the iteration.
    auto members = toggles_;
    for (auto& t : members)
        if (t && t.get() != on) t->Set(false, sendCallback);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (t && t->isOn) out.push_back(t.get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // While the switch is off, Set would turn the last member straight back on, so it is raised
    // for the loop and then restored.
    bool saved = allowSwitchOff;
    allowSwitchOff = true;
    auto members = toggles_;
    for (auto& t : members)
        if (t) t->Set(false, sendCallback);
    allowSwitchOff = saved;
}

void ToggleGroup::EnsureValidState() {
    // Dead references go first, so that front() below is a live toggle.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->Set(true, true);
        NotifyToggleOn(toggles_.front().get());
    }
    auto on = ActiveToggles();
    // The earliest registered toggle that is on stays on; the later ones go off and raise their
    // events. This also holds with allowSwitchOff.
    for (size_t i = 1; i < on.size(); ++i) on[i]->Set(false, true);
}

}  // namespace engine

RADISH_ENUM(engine::ToggleTransition, "None", "Fade");

namespace engine {
RADISH_COMPONENT(Toggle, Selectable) {
    // The registered field is the bare member, so writing it bypasses Set: no event, no fade, no
    // word to the group. SetIsOn is the way through Set.
    t.Field("isOn", &Toggle::isOn)
        .Field("toggleTransition", &Toggle::toggleTransition)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}
RADISH_COMPONENT(ToggleGroup, Component) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
        .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}
}  // namespace engine
