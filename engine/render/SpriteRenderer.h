#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite at its object's transform, tinted by `color` (times the material colour).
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
