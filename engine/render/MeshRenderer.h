#pragma once
// Draws a Mesh at its object's transform, textured by the material's "_MainTex" if set.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    Mesh mesh;
    Color color = Color::White();

    void Draw(RenderContext& ctx) override;
    Bounds bounds() const override;
};

}  // namespace engine
