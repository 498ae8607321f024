#pragma once
// Recolours the UI image on its object, component by component and always linearly (a tween,
// see SomethingTo). The image is the one on the object when this component is created; once it
// is gone a running tween ends quietly.
#include "engine/core/Object.h"
#include "util/SomethingTo.h"

namespace engine {
class Image;
}

class ImageColorTo : public SomethingTo {
public:
    engine::Color fromColor, targetColor;

    // From the image's present colour.
    void ChangeColor(engine::Color target, float interval, Action callback = {});
    // Sets the image to `from` at once, then tweens to `target`.
    void ChangeColor(engine::Color from, engine::Color target, float interval, Action callback = {});
    // Sets the colour at once; a running tween goes on.
    void ChangeColor(engine::Color target);

    void Awake() override;

private:
    void Apply(float p);
    engine::Ref<engine::Image> image_;
};
