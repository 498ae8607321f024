/*
 * Moves a text across its parent with a four-phase state machine stepped once per Update. OnEnable
 * places the text at the parent's width and starts the cycle; the last phase calls OnEnable again
 * to loop.
 */
#include "game/ui/AutoScrollText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

RADISH_COMPONENT(AutoScrollText, engine::Component) { t.Field("speed", &AutoScrollText::speed); }

void AutoScrollText::Awake() {
    rectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
    // Read once, so a later resize of the parent is not followed; without a RectTransform parent
    // it stays 0 and the slide-in ends on its first step.
    if (auto* parent = dynamic_cast<engine::RectTransform*>(transform()->parent()))
        parentSizeX = parent->rect().width;
}

void AutoScrollText::OnEnable() {
    phase = Phase::SlideIn;
    SetX(parentSizeX);
}

float AutoScrollText::X() const { return rectTransform ? rectTransform->anchoredPosition().x : 0; }

void AutoScrollText::SetX(float x) {
    if (!rectTransform) return;
    rectTransform->SetAnchoredPosition({x, rectTransform->anchoredPosition().y});
}

void AutoScrollText::Update() {
    if (!rectTransform) return;
    const float dt = engine::Time::deltaTime();
    switch (phase) {
        case Phase::SlideIn:
            // With speed 100 this covers 300 units per second, so a 600-unit parent is crossed in
            // 2 s.
            SetX(X() - SlideInFactor * speed * dt);
            if (X() <= 0) {
                SetX(0);
                phase = Phase::Rest;
                waited = 0;
            }
            break;
        case Phase::Rest:
            if ((waited += dt) >= RestSeconds) phase = Phase::ScrollOut;
            break;
        case Phase::ScrollOut:
            SetX(X() - speed * dt);
            // A text 400 wide is out at x = -400.
            if (X() <= -rectTransform->rect().width) {
                phase = Phase::Gone;
                waited = 0;
            }
            break;
        case Phase::Gone:
            if ((waited += dt) >= GoneSeconds) OnEnable();
            break;
    }
}
