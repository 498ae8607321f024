#pragma once
// Triangles covering a simple polygon (no self-crossings), by ear clipping. The outline may
// wind either way; repeated and collinear points are allowed. Indices refer to `outline`.
// A self-crossing outline still gets triangles, but they may not cover it exactly.
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

std::vector<int> TriangulatePolygon(std::span<const Vector2> outline);

}  // namespace engine
