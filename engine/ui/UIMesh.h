#pragma once
// The triangles a graphic draws, in the local space of its rect transform.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    uint32_t AddVertex(Vector2 position, Vector2 uv, Color color) {
        vertices.push_back({position, uv, color});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // An axis-aligned quad with its texture rectangle; empty quads add nothing.
    void AddQuad(Rect r, Rect uv, Color color) {
        if (r.width <= 0 || r.height <= 0) return;
        uint32_t a = AddVertex({r.x, r.y}, {uv.x, uv.y}, color);
        uint32_t b = AddVertex({r.x, r.yMax()}, {uv.x, uv.yMax()}, color);
        uint32_t c = AddVertex({r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}, color);
        uint32_t d = AddVertex({r.xMax(), r.y}, {uv.xMax(), uv.y}, color);
        AddTriangle(a, b, c);
        AddTriangle(c, d, a);
    }
    // The covered area, counting every triangle once (tests and effects).
    float Area() const {
        float sum = 0;
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                    c = vertices[indices[i + 2]].position;
            sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return sum;
    }
};

}  // namespace engine
