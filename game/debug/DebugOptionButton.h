#pragma once
// The testers' debug button on the title: a press leaves for the debug scene DebugOption; the
// second button, debugButton, hides and shows it (for clean screenshots). In a build without
// the testers' entry points (RADISH_DEBUG_ENTRY_POINTS off) both stay hidden.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class DebugOptionButton : public engine::Component {
public:
    engine::Ref<engine::Button> debugButton;
    bool isEnable = true;

    void Awake() override;
    // The button's own press: no dialog queued, no back action of the title, the debug scene.
    void OnOpenDebugOption();
    void OnToggle();
};
