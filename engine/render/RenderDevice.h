#pragma once
// The back end every frame is drawn with: an SDL renderer on a window (vsync), or our own
// rasteriser (SoftwareCanvas) on an off-screen surface for headless runs, tests and benchmarks.
// Both take the same draw calls, so a headless screenshot shows what a player sees.
// Headless devices never initialise SDL video and need no display.
//
// Drawing goes through the device, never straight to SDL: a target, a viewport and a clip (both
// in the target's pixels from its top-left corner, the clip relative to the viewport, as SDL
// has them), rectangle fills and triangles.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <SDL_rect.h>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace engine {

class RenderTexture;
class SoftwareCanvas;
class Texture;

struct WindowOptions {
    std::string title = "Radish Ascent";
    int width = 450, height = 800;
    bool resizable = true;
    bool vsync = true;
};

class RenderDevice {
public:
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // The longest edge, in target pixels, of a textured triangle handed to an SDL renderer.
    static constexpr float kMaxSdlEdgePixels = 256;

    // Throws std::runtime_error with SDL's reason when the device cannot be made.
    static std::unique_ptr<RenderDevice> CreateHeadless(int width, int height);
    // Off-screen with SDL's own software renderer: what a window falls back to without a GPU,
    // and what the debug panel draws with.
    static std::unique_ptr<RenderDevice> CreateSdlSoftware(int width, int height);
    static std::unique_ptr<RenderDevice> CreateWindowed(const WindowOptions& options);

    // The SDL renderer, or null when our own rasteriser draws.
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }  // null when headless
    bool headless() const { return window_ == nullptr; }
    // Output size in pixels (a window's drawable size, which follows resizes).
    int width() const;
    int height() const;
    // Unique per device made in this run; textures remember which device holds their upload.
    uint64_t serial() const { return serial_; }
    static bool IsAlive(uint64_t serial);

    // The whole current target, whatever the viewport and clip.
    void Clear(Color color);
    void Present();

    // Later drawing goes into `texture`, or the screen when null; viewport and clip start over.
    // False when the texture cannot be a target here.
    bool SetTarget(const RenderTexture* texture);
    const RenderTexture* target() const { return target_; }
    void SetViewport(std::optional<SDL_Rect> viewport);
    void SetClip(std::optional<SDL_Rect> clip);
    // Replaces the pixels of `rect` with `color`, without blending.
    void FillRect(const SDL_Rect& rect, Color color);
    // Textured (or flat, without a texture) triangles by index, blended over what is there.
    void DrawTriangles(const Texture* texture, std::span<const DeviceVertex> vertices, std::span<const int> indices);
    // Pixels of the current target as RGBA rows (`rect` relative to the viewport; null: all of it).
    bool ReadPixels(const SDL_Rect* rect, void* rgba, int pitch) const;

    // The pixel of the frame being drawn (x from the left, y from the bottom, as screen points).
    Color ReadPixel(int x, int y) const;
    // The frame being drawn as a new RGBA surface (caller frees with SDL_FreeSurface).
    SDL_Surface* ReadFrame() const;
    // Writes the frame being drawn as PNG; throws std::runtime_error naming the file on failure.
    void SavePng(const std::filesystem::path& file) const;

private:
    RenderDevice() = default;
    static std::unique_ptr<RenderDevice> Register(std::unique_ptr<RenderDevice> device);
    void DrawSdlTriangles(const Texture* texture, std::span<const DeviceVertex> vertices, std::span<const int> indices);

    SDL_Window* window_ = nullptr;
    SDL_Surface* screen_ = nullptr;  // off-screen devices only
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SoftwareCanvas> canvas_;  // or our own rasteriser draws
    const RenderTexture* target_ = nullptr;
    // The screen's viewport and clip while a texture is the target (SDL keeps them the same way).
    std::optional<SDL_Rect> screenViewport_, screenClip_;
    uint64_t serial_ = 0;
    // Scratch for cutting big triangles for SDL.
    std::vector<DeviceVertex> sdlVertices_;
    std::vector<int> sdlIndices_;
};

}  // namespace engine
