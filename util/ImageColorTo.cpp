/*
 * Fades the image found in Awake: ChangeColor stores both end colours and gives Begin a function
 * that has Apply write their mix at progress p.
 */
#include "util/ImageColorTo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"

void ImageColorTo::Awake() { image_ = GetComponent<engine::Image>(); }

void ImageColorTo::ChangeColor(engine::Color target, float interval, Action callback) {
    fromColor = image_ ? image_->color : target;
    targetColor = target;
    Begin([this](float p) { Apply(p); }, interval, std::move(callback), EasingType::Linear);
}

// The first call puts `from` into the image, and the second reads its start colour back from
// there, so the order matters. Without an image `from` is dropped.
void ImageColorTo::ChangeColor(engine::Color from, engine::Color target, float interval, Action callback) {
    ChangeColor(from);
    ChangeColor(target, interval, std::move(callback));
}

void ImageColorTo::ChangeColor(engine::Color target) {
    if (image_) image_->color = target;
}

void ImageColorTo::Apply(float p) {
    if (!image_) {
        Stop();
        return;
    }
    image_->color = Mix(fromColor, targetColor, p);
}

RADISH_COMPONENT(ImageColorTo, SomethingTo) {}
