#pragma once
// A marquee: each time it is enabled the text on this object slides in from the right edge of
// its parent at three times `speed`, rests at the left edge for 2 s, scrolls out to the left at
// `speed` until it is gone, waits 0.5 s and comes in again. Speeds in canvas units per second.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

class AutoScrollText : public engine::Component {
public:
    static constexpr float SlideInFactor = 3;
    static constexpr float RestSeconds = 2;
    static constexpr float GoneSeconds = 0.5f;

    float speed = 100;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    enum class Phase { SlideIn, Rest, ScrollOut, Gone };
    void SetX(float x);
    float X() const;

    engine::Ref<engine::RectTransform> rectTransform;
    float parentSizeX = 0;
    Phase phase = Phase::SlideIn;
    float waited = 0;
};
