#pragma once
// A render device on SDL's renderer: a window's (vsync), or SDL's own software renderer on an
// off-screen surface, which is what a window falls back to without a GPU and what the debug
// panel draws with headless (Dear ImGui draws through an SDL renderer). Textures are uploaded to
// it on first use (Texture::Upload).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Radish Ascent";
    int width = 450, height = 800;
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;              // desktop fullscreen
    int minWidth = 225, minHeight = 400;  // the smallest window the player can drag it to
};

class SdlRenderDevice final : public RenderDevice {
public:
    // Both throw std::runtime_error with SDL's reason when the device cannot be made.
    static std::unique_ptr<SdlRenderDevice> CreateWindowed(const WindowOptions& options);
    static std::unique_ptr<SdlRenderDevice> CreateSoftware(int width, int height);
    ~SdlRenderDevice() override;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }  // null off screen
    // Unique per device made in this run; textures remember which device holds their upload.
    uint64_t serial() const { return serial_; }
    static bool IsAlive(uint64_t serial);

    int width() const override;
    int height() const override;
    void Clear(Color color) override;
    void Present() override;
    bool SetTarget(const RenderTexture* texture) override;
    const RenderTexture* target() const override { return target_; }
    void SetViewport(std::optional<SDL_Rect> viewport) override;
    void SetClip(std::optional<SDL_Rect> clip) override;
    void FillRect(const SDL_Rect& rect, Color color) override;
    void DrawTriangles(const Texture* texture, std::span<const DeviceVertex> vertices,
                       std::span<const int> indices) override;
    PixelBuffer ReadPixels(std::optional<SDL_Rect> rect) const override;

private:
    SdlRenderDevice();

    SDL_Window* window_ = nullptr;
    SDL_Surface* screen_ = nullptr;  // off screen only
    SDL_Renderer* renderer_ = nullptr;
    const RenderTexture* target_ = nullptr;
    uint64_t serial_ = 0;
    // Scratch for cutting big triangles.
    std::vector<DeviceVertex> cutVertices_;
    std::vector<int> cutIndices_;
};

}  // namespace engine
