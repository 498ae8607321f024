/*
 * Puts the sprite for a language index on a placed image, and registers the two fields by name.
 */
#include "game/lang/ImageLocalizeData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

void ImageLocalizeData::Localize(int index) const {
    if (!image) return;
    // The sign is tested first, so the cast to size_t never turns a negative index into a huge
    // one.
    if (index < 0 || static_cast<size_t>(index) >= localizeSpriteArray.size()) {
        engine::Log::Error("ImageLocalizer on " + image->gameObject()->name() + ": no sprite " +
                           std::to_string(index) + " (it has " + std::to_string(localizeSpriteArray.size()) +
                           ")");
        return;
    }
    image->sprite = localizeSpriteArray[static_cast<size_t>(index)];
    // Comes after the assignment, since the size is taken from the new sprite.
    image->SetNativeSize();
}

RADISH_STRUCT(ImageLocalizeData) {
    t.Field("image", &ImageLocalizeData::image)
        .Field("localizeSpriteArray", &ImageLocalizeData::localizeSpriteArray);
}
