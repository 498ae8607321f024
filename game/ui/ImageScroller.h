#pragma once
// Scrolls the picture of the raw image on its object endlessly: its uv rectangle moves by
// (speedX, speedY) uv units per second of game time, after the frame's other work. With
// isStretchWidth the rectangle's width follows the screen's aspect, so a 9:16 screen shows the
// authored width and a wider one more of the picture. ImageScrollerUnscaled keeps moving while
// the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RawImage;
}

class ImageScroller : public engine::Component {
public:
    float speedX = 0;
    float speedY = 0;
    bool isStretchWidth = false;

    void Awake() override;
    void LateUpdate() override;

protected:
    virtual float FrameTime() const;

private:
    engine::Ref<engine::RawImage> image;
    engine::Rect rect;
};
