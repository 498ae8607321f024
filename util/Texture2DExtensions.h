#pragma once
// Texture-to-sprite helper.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

class Texture2DExtensions {
public:
    // A sprite over the whole texture, its pivot at the lower-left corner, one texture pixel
    // per authored pixel at 100 pixels per unit. Null for no texture.
    static std::shared_ptr<engine::Sprite> ToSprite(const std::shared_ptr<engine::Texture>& texture);
};
