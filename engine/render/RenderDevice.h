#pragma once
// The back end every frame is drawn with, one kind per file:
//   - SdlRenderDevice: SDL's renderer on a window (vsync), or SDL's software renderer off
//     screen, which the debug panel needs;
//   - CanvasRenderDevice: our own rasteriser (SoftwareCanvas) off screen, for headless runs,
//     tests and benchmarks.
// Both take the same draw calls, so a headless screenshot shows what a player sees. Off-screen
// devices never initialise SDL video and need no display. Making a device leaves the screen
// size alone: whoever makes one sets it (Screen::SetOutputSize).
//
// Drawing goes through the device, never straight to SDL: a target, a viewport and a clip (both
// in the target's pixels from its top-left corner, the clip relative to the viewport, as SDL
// has them), rectangle fills and triangles.
#include <SDL_rect.h>

#include <filesystem>
#include <optional>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class RenderTexture;
class Texture;

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // Output size in pixels (a window's drawable size, which follows resizes).
    virtual int width() const = 0;
    virtual int height() const = 0;

    // The whole current target, whatever the viewport and clip.
    virtual void Clear(Color color) = 0;
    virtual void Present() = 0;

    // Later drawing goes into `texture`, or the screen when null; the viewport and clip start
    // over, and the screen's come back with it. False when the texture cannot be a target here.
    virtual bool SetTarget(const RenderTexture* texture) = 0;
    virtual const RenderTexture* target() const = 0;
    virtual void SetViewport(std::optional<SDL_Rect> viewport) = 0;
    virtual void SetClip(std::optional<SDL_Rect> clip) = 0;
    // Replaces the pixels of `rect` with `color`, without blending.
    virtual void FillRect(const SDL_Rect& rect, Color color) = 0;
    // Textured (or flat, without a texture) triangles by index, blended over what is there.
    virtual void DrawTriangles(const Texture* texture, std::span<const DeviceVertex> vertices,
                               std::span<const int> indices) = 0;
    // Pixels of the current target: `rect` relative to the viewport, or none for all of the
    // viewport. Empty when they cannot be read.
    virtual PixelBuffer ReadPixels(std::optional<SDL_Rect> rect) const = 0;

    // The pixel of the frame being drawn (x from the left, y from the bottom, as screen points).
    Color ReadPixel(int x, int y) const;
    // Writes the frame being drawn as PNG, opaque; throws std::runtime_error naming the file on
    // failure. A device whose pixels are in memory writes them as they are, without a copy.
    virtual void SavePng(const std::filesystem::path& file) const;

protected:
    RenderDevice() = default;
    // The target pixels that ReadPixels' `rect` names inside `viewport`.
    static SDL_Rect ReadArea(const SDL_Rect& viewport, std::optional<SDL_Rect> rect);
};

}  // namespace engine
