#pragma once
// An image placed with its Japanese art and the sprites that replace it in the other languages.
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

struct ImageLocalizeData {
    engine::Ref<engine::Image> image;
    // For English, ChinaCn and ChinaTw, in this order.
    std::vector<std::shared_ptr<engine::Sprite>> localizeSpriteArray;

    // The image shows localizeSpriteArray[index] at the sprite's own size; an index past the
    // array is logged and leaves the image as placed.
    void Localize(int index) const;
};
