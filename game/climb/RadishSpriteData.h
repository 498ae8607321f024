#pragma once
// The sprites of one radish body family (one RadishState). Element 0 is the family's straight
// sprite, the one a block that needs a straight body gets; any element may be drawn otherwise.
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"

struct RadishSpriteData {
    std::vector<std::shared_ptr<engine::Sprite>> radishSpriteArray;
};
