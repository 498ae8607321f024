#pragma once
// Our own rasteriser, the back end of headless devices: filled rectangles and textured, coloured
// triangles on an RGBA32 surface, sampled nearest and blended source-over like the window's
// renderer. SDL's software renderer goes through a generic per-pixel path that takes tens of
// milliseconds for a phone-sized frame and shears big triangles; this one fills each triangle row
// by row with exact integer spans, so triangles that share an edge meet without gaps or pixels
// blended twice.
//
// Coordinates are target pixels from the viewport's top-left corner; the clip rectangle is
// relative to the viewport too. Big draws fill their rows in bands on the jobs it is given.
#include <SDL_rect.h>

#include <optional>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

struct SDL_Surface;

namespace engine {

class Jobs;

class SoftwareCanvas {
public:
    explicit SoftwareCanvas(Jobs& jobs) : jobs_(jobs) {}

    // Draws into `target` (RGBA32, not owned) with the whole of it as viewport and no clip.
    void SetTarget(SDL_Surface* target);
    SDL_Surface* target() const { return target_; }
    void SetViewport(std::optional<SDL_Rect> viewport);
    SDL_Rect viewport() const;
    void SetClip(std::optional<SDL_Rect> clip);
    std::optional<SDL_Rect> clip() const { return clip_; }

    // Every pixel of the target, whatever the viewport and clip.
    void Clear(Color color);
    // Replaces the pixels of `rect` (viewport coordinates, clipped) with `color`, without blending.
    void FillRect(const SDL_Rect& rect, Color color);
    // Triangles by index; colours multiply the texture's, or stand alone without a texture.
    void DrawTriangles(const SDL_Surface* texture, std::span<const DeviceVertex> vertices,
                       std::span<const int> indices);

private:
    // The pixels drawing may touch, in target coordinates: viewport, clip and target overlapped.
    SDL_Rect DrawableArea() const;
    // Sets every pixel of `rect` (target coordinates, inside the target).
    void Fill(const SDL_Rect& rect, Color color);
    void DrawTriangle(const SDL_Surface* texture, const DeviceVertex& a, const DeviceVertex& b,
                      const DeviceVertex& c, const SDL_Rect& area);

    Jobs& jobs_;
    SDL_Surface* target_ = nullptr;
    std::optional<SDL_Rect> viewport_, clip_;
};

}  // namespace engine
