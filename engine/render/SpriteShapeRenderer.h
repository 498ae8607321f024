#pragma once
// Draws the SpriteShapeController on its object at the object's transform: the interior
// (if the controller fills it) in fillColor, then the band in color (each times the
// material colour). Without a controller it draws nothing.
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteShapeController;

class SpriteShapeRenderer : public Renderer {
public:
    Color color = Color::White();
    Color fillColor = Color::White();

    void Draw(RenderContext& ctx) override;
    Bounds bounds() const override;

private:
    SpriteShapeController* Controller() const;
};

}  // namespace engine
