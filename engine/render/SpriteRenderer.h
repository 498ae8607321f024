#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite at its object's transform, tinted by `color` (times the material colour).
// A material with a cross-fade under way (a "_SubTex" texture other than the sprite's and a
// "_TexLerp" above 0) lays that texture over the sprite's place with that opacity, so the
// picture blends into the incoming one.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void Draw(RenderContext& ctx) override;
    Bounds bounds() const override;
};

}  // namespace engine
