#pragma once
// Makes every graphic inside a button follow its pressed tint: while the finger is down on
// the button (and over it) each graphic fades to the colour it was created with times the
// button's pressed colour, and back when the finger lifts or slides off. A button that cannot
// be used is not tinted.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "game/ui/SyncedGraphics.h"

class SyncButtonPressedColor : public engine::Component,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler,
                               public engine::IPointerEnterHandler,
                               public engine::IPointerExitHandler {
public:
    float fadeDuration = 0.1f;

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    bool IsPressed() const { return isPressed; }

private:
    void FadePressed(bool pressed);

    engine::Ref<engine::Button> button;
    SyncedGraphics syncGraphics;
    bool isPressed = false;
    bool tinted = false;
};
