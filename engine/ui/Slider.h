#pragma once
// A value between minValue and maxValue chosen by dragging along the slider. The fill rect
// stretches from the start to the value, the handle rect sits at the value; both are
// children of a container (the fill's or handle's parent) whose length is the slider's
// travel. A press on the track jumps to it; a press on the handle keeps the grip offset.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    EventOf<float> onValueChanged;

    float value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnEnable() override;
    void LateUpdate() override;

    // Places fill and handle for the current value.
    void UpdateVisuals();

    // The stored value, as content writes it (clamped when read).
    float rawValue = 0;

private:
    void Set(float v, bool sendCallback);
    float ClampValue(float v) const;
    int axis() const;
    bool reversed() const;
    void UpdateDrag(PointerEventData& e);
    Vector2 offset_;
};

}  // namespace engine
