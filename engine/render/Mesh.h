#pragma once
// A 2D mesh: vertices (x, y in the object's units), triangles by vertex index, and optional
// per-vertex colours and uv (top-left origin). Change it any frame; the next draw uses it.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Color> colors;  // empty: white
    std::vector<Vector2> uv;    // empty: (0, 0)

    void Clear() {
        vertices.clear();
        triangles.clear();
        colors.clear();
        uv.clear();
    }
    // False when a triangle names a missing vertex or the lists disagree in length.
    bool IsValid() const;
};

}  // namespace engine
