/*
 * Moves a raw image's uv rectangle a little each frame, working on a copy taken in Awake and
 * writing it back whole.
 */
#include "game/ui/ImageScroller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIScreen.h"

RADISH_COMPONENT(ImageScroller, engine::Component) {
    t.Field("speedX", &ImageScroller::speedX)
        .Field("speedY", &ImageScroller::speedY)
        .Field("isStretchWidth", &ImageScroller::isStretchWidth);
}

// The portrait aspect the art is authored for.
static constexpr float AuthoredAspect = 9.0f / 16.0f;

void ImageScroller::Awake() {
    image = engine::Ref<engine::RawImage>(gameObject()->GetComponent<engine::RawImage>());
    if (!image) return;
    rect = image->uvRect;
    const engine::Vector2 screen = engine::UIScreen::Size();
    // A 3:4 screen gives 0.75 / 0.5625, so the rectangle becomes a third wider. The height test
    // avoids a division by zero.
    if (isStretchWidth && screen.y > 0) rect.width *= (screen.x / screen.y) / AuthoredAspect;
    image->uvRect = rect;
}

void ImageScroller::LateUpdate() {
    if (!image) return;
    const float dt = FrameTime();
    rect.x += speedX * dt;
    rect.y += speedY * dt;
    // Replaces the image's whole rectangle, so a change made to uvRect elsewhere after Awake is
    // lost.
    image->uvRect = rect;
}

float ImageScroller::FrameTime() const { return engine::Time::deltaTime(); }
