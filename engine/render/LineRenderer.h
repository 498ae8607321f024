#pragma once
// A polyline of quads through `positions` (world space, or the object's local space when
// useWorldSpace is false), its width and colour running from start to end.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const { return positions.at(static_cast<size_t>(index)); }

    void Draw(RenderContext& ctx) override;
    Bounds bounds() const override;
};

}  // namespace engine
