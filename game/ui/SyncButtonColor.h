#pragma once
// Makes every graphic inside a control follow its disabled tint, not only the control's own
// target graphic: when the control stops being interactable each graphic fades to the colour
// it was created with times the control's disabled colour, and back when it can be used
// again. The state is read once per frame after the frame's other work; a control that is
// disabled while its object is inactive shows the tint at once when the object becomes
// active. Does nothing unless the control's transition is colour tinting.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "game/ui/SyncedGraphics.h"
#include "util/ValueChangeObserver.h"

class SyncButtonColor : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    void ChangeInteractable(bool interactable);

private:
    bool Tinting() const;
    engine::Color TintFor(bool interactable) const;

    engine::Ref<engine::Selectable> selectable;
    float fadeDuration = 0;
    SyncedGraphics graphics;
    ValueChangeObserver<bool> interactableChanges{
        [this](bool interactable) { ChangeInteractable(interactable); }};
};
