#pragma once
// A sprite: art (SVG or PNG) plus its "<Path>.sprite.json" sidecar:
//   {"pixelsPerUnit": 100, "pivot": [0.5, 0.5], "border": [l, b, r, t],
//    "outlines": [[[x, y], [x, y], ...], ...], "rasterScale": 0.7}
// All optional: 100 pixels per unit, the pivot at the centre (normalised, from the bottom
// left), no border (pixels, for 9-slicing), no outlines, raster scale 1. Outline points are in
// sprite units (world units at scale 1) relative to the pivot, as physics shapes and climbing
// edges use them.
//
// Resources::Load<Sprite>("Path") finds "Path.svg" or "Path.png". SVG is rasterised at
// Sprite::RasterScale() times its authored size, so art stays sharp on the actual screen, times
// the sidecar's "rasterScale" for art that the camera always shows smaller than authored (big
// world art at 100 pixels per unit seen at about 70); sizes in units do not depend on either.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

struct Bounds {
    Vector3 center, extents;
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2; }
    bool Contains(Vector3 p) const {
        return std::fabs(p.x - center.x) <= extents.x && std::fabs(p.y - center.y) <= extents.y;
    }
    void Encapsulate(Vector3 p);
};

class Sprite {
public:
    // A sprite over a whole texture; `rect` is in authored pixels (texture pixels / raster scale).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100);
    // Loads art and sidecar; throws std::runtime_error naming the file and entry at fault.
    static std::shared_ptr<Sprite> LoadFiles(const std::string& artFile, const std::string& sidecarFile);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }  // authored pixels
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // left, bottom, right, top in authored pixels.
    const float* border() const { return border_; }
    void SetBorder(float l, float b, float r, float t);
    // Outline polygons in sprite units relative to the pivot.
    const std::vector<std::vector<Vector2>>& outlines() const { return outlines_; }
    void SetOutlines(std::vector<std::vector<Vector2>> o) { outlines_ = std::move(o); }
    // Size and the box around the art in sprite units, relative to the pivot.
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    Bounds bounds() const;
    // The texture's uv of the art, top-left origin (x, y, width, height).
    Rect uvRect() const { return uv_; }

    static float RasterScale();
    // The scale for art loaded from now on; art already loaded keeps its pixels.
    static void SetRasterScale(float scale);
    // The screen changed: sets the scale and rasterises every SVG picture still in use again at
    // it, in place (sprites keep their size in units, so nothing else changes). A picture that
    // fails to decode keeps its old pixels, with a warning. Returns how many were redrawn.
    static int RasteriseAgain(float scale);
    // The raster scale for a screen against the reference screen the art is drawn for: the
    // pixels per unit it shows. A screen taller than the reference shows more height at the
    // same width (cameras and canvases keep the width), so there the width sets the scale;
    // art rasterised for the height would be shrunk on drawing, and the half-covered pixels
    // at its edges would show as seams. At least 1/4.
    static float ScaleForScreen(Vector2 screen, Vector2 reference);
    // The scale the art file of a sprite is rasterised at on a screen of `screenScale`: 1 for
    // PNG, for SVG the screen's scale times its sidecar's "rasterScale". Throws on a bad sidecar.
    static float ArtScale(const std::string& artFile, float screenScale);

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Rect uv_{0, 0, 1, 1};
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    float border_[4] = {0, 0, 0, 0};
    std::vector<std::vector<Vector2>> outlines_;
};

}  // namespace engine
