#pragma once
// The meshes of an image: simple, nine-slice and filled, in the rectangle's own space.
// Texture rectangles here are in uv units with the origin at the bottom-left, like positions.
#include "engine/ui/UIMesh.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Left, bottom, right, top.
struct Borders {
    float left = 0, bottom = 0, right = 0, top = 0;
};

namespace ImageGeometry {

// The largest rectangle of the art's aspect inside `r`, placed by the pivot on the free axis.
Rect PreserveAspect(Rect r, Vector2 artSize, Vector2 pivot);

// Nine quads: `borders` in the rectangle's units, `uvBorders` in uv units. Borders that do
// not fit are shrunk in proportion; the centre is left out unless fillCenter.
void Sliced(UIMesh& mesh, Rect r, Rect uv, Borders borders, Borders uvBorders, bool fillCenter, Color color);

// The part `amount` (0..1) of the rectangle `r` cut out of `picture` (the image as it would be
// drawn whole, in the same space), appended to `mesh`: the picture stays in place and is cut,
// never squeezed. Horizontal origins: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360
// turns about the centre from 0 bottom, 1 right, 2 top, 3 left; Radial180 about the middle of
// the origin edge (0 bottom, 1 left, 2 top, 3 right); Radial90 about the origin corner
// (0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right).
void Filled(UIMesh& mesh, const UIMesh& picture, Rect r, FillMethod method, int origin, float amount,
            bool clockwise);

}  // namespace ImageGeometry

}  // namespace engine
