#pragma once
// A control that raises onClick when a touch goes down and comes up on it (and it is
// interactable).
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks from code, under the same conditions as a touch.
    void Press();
};

}  // namespace engine
