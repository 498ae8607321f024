#pragma once
// A render device on our own rasteriser (SoftwareCanvas.h), drawing into pixels of its own off
// screen: what headless runs, tests and benchmarks draw with. Textures are sampled straight
// from their pixels (Texture::CanvasPixels); a render texture is drawn into its own.
#include <memory>
#include <optional>

#include "engine/host/JobPool.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SoftwareCanvas.h"

struct SDL_Surface;

namespace engine {

class CanvasRenderDevice final : public RenderDevice {
public:
    // Big draws split their rows on `jobs`. Throws std::runtime_error when the size is not positive
    // or the pixels cannot be had.
    static std::unique_ptr<CanvasRenderDevice> Create(int width, int height, Jobs& jobs = JobPool::Shared());
    ~CanvasRenderDevice() override;

    int width() const override;
    int height() const override;
    void Clear(Color color) override;
    void Present() override {}
    bool SetTarget(const RenderTexture* texture) override;
    const RenderTexture* target() const override { return target_; }
    void SetViewport(std::optional<SDL_Rect> viewport) override;
    void SetClip(std::optional<SDL_Rect> clip) override;
    void FillRect(const SDL_Rect& rect, Color color) override;
    void SavePng(const std::filesystem::path& file) const override;
    void DrawTriangles(const Texture* texture, std::span<const DeviceVertex> vertices,
                       std::span<const int> indices) override;
    PixelBuffer ReadPixels(std::optional<SDL_Rect> rect) const override;

private:
    CanvasRenderDevice(SDL_Surface* screen, Jobs& jobs);
    // The target's pixels that ReadPixels' `rect` names, when all of them lie on the target.
    std::optional<SDL_Rect> Readable(std::optional<SDL_Rect> rect) const;
    const uint8_t* PixelAt(int x, int y) const;  // on the current target

    SDL_Surface* screen_;
    SoftwareCanvas canvas_;
    const RenderTexture* target_ = nullptr;
    // The screen's viewport and clip while a texture is the target, as SDL keeps them.
    std::optional<SDL_Rect> screenViewport_, screenClip_;
};

}  // namespace engine
