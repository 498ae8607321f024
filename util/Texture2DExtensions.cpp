/*
 * Wraps a texture in a sprite whose rectangle is taken from the texture's own pixel size.
 */
#include "util/Texture2DExtensions.h"

std::shared_ptr<engine::Sprite> Texture2DExtensions::ToSprite(
    const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) return nullptr;
    engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return engine::Sprite::Create(texture, whole, {0, 0}, 100);
}
