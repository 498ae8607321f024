#pragma once
// The triangles of a sprite shape, in the shape's local space: a band along the spline
// (each point's height wide, centred on the curve) and, for a closed spline, optionally its
// filled interior. Built by SpriteShapeController when its spline or settings change.
//
// The band's texture runs along the curve: one tile per `tileLength` of arc length, the
// edge art's top on the left of the direction of travel (point 0 towards the last point).
// The interior's texture is stretched over the interior's bounding box.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Spline.h"

namespace engine {

struct ShapeBuildSettings {
    int splineDetail = 16;      // straight pieces per curved segment
    float tileLength = 0;       // arc length of one tile of the edge art; 0: no tiling (flat)
    Rect edgeUv{0, 0, 1, 1};    // the edge art's part of its texture (top-left origin)
    bool fillInterior = false;  // closed splines only
    Rect fillUv{0, 0, 1, 1};
};

struct ShapeGeometry {
    std::vector<Vertex> band;
    std::vector<int> bandIndices;
    std::vector<Vertex> fill;
    std::vector<int> fillIndices;
    // The sampled centre line (a closed spline's does not repeat its first point).
    std::vector<Vector2> centreLine;
    Vector2 min, max;  // around every vertex; both zero when empty
    float length = 0;  // arc length of the centre line
};

ShapeGeometry BuildShapeGeometry(const Spline& spline, const ShapeBuildSettings& settings);

}  // namespace engine
