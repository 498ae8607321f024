#pragma once
// The back end every frame is drawn with: an SDL renderer on a window (vsync), or the
// software renderer on an off-screen surface for headless runs, tests and benchmarks.
// Both take the same draw calls, so a headless screenshot shows what a player sees.
// Headless devices never initialise SDL video and need no display.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace engine {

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

    // Throws std::runtime_error with SDL's reason when the device cannot be made.
    static std::unique_ptr<RenderDevice> CreateHeadless(int width, int height);
    static std::unique_ptr<RenderDevice> CreateWindowed(const WindowOptions& options);

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }  // null when headless
    bool headless() const { return window_ == nullptr; }
    // Output size in pixels (a window's drawable size, which follows resizes).
    int width() const;
    int height() const;
    // Unique per device made in this run; textures remember which device holds their upload.
    uint64_t serial() const { return serial_; }
    static bool IsAlive(uint64_t serial);

    void Clear(Color color);
    void Present();

    // The pixel of the frame being drawn (x from the left, y from the bottom, as screen points).
    Color ReadPixel(int x, int y) const;
    // The frame being drawn as a new RGBA surface (caller frees with SDL_FreeSurface).
    SDL_Surface* ReadFrame() const;
    // Writes the frame being drawn as PNG; throws std::runtime_error naming the file on failure.
    void SavePng(const std::filesystem::path& file) const;

private:
    RenderDevice() = default;
    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;  // headless only
    SDL_Renderer* renderer_ = nullptr;
    uint64_t serial_ = 0;
};

}  // namespace engine
