#pragma once
// Splits a simple polygon (either winding, convex or not) into counter-clockwise convex
// pieces of at most `maxVertices` points, which is what Box2D's polygons accept.
// Repeated and collinear points are dropped first; a polygon with no area gives no piece.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

std::vector<std::vector<Vector2>> ConvexPieces(std::vector<Vector2> polygon, int maxVertices = 8);

// Twice the signed area: positive for counter-clockwise.
float SignedArea2(const std::vector<Vector2>& polygon);

}  // namespace engine
