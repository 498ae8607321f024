#pragma once
// At most one toggle on among its members; unless allowSwitchOff, exactly one once started
// (the first member is turned on if none is).
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other member off (raising their events).
    void NotifyToggleOn(Toggle* t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    void EnsureValidState();

    void Start() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
