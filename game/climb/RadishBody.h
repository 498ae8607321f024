#pragma once
// One body of the radish: two renderers that draw the same sprite, the left half as authored
// and the right half mirrored in the template.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

class RadishBody : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> leftRenderer;
    engine::Ref<engine::SpriteRenderer> rightRenderer;

    // Puts the sprite into both renderers; a renderer that is not set is skipped.
    void ChangeSprite(const std::shared_ptr<engine::Sprite>& sprite);
};
