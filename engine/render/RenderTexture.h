#pragma once
// An off-screen target a camera draws into (Camera::targetTexture), usable as a texture in
// later draws, with its pixels readable. On an SDL renderer the device texture is made on first
// use per device; our own rasteriser draws into pixels the render texture keeps.
#include <memory>

#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderDevice;

class RenderTexture : public Texture {
public:
    static std::shared_ptr<RenderTexture> Create(int width, int height);

    ~RenderTexture() override;
    SDL_Texture* Upload(SdlRenderDevice& device) const override;
    // Transparent until drawn into.
    SDL_Surface* CanvasPixels() const override;
    // The pixel at (x from the left, y from the bottom) of what was last drawn into it.
    Color ReadPixel(RenderDevice& device, int x, int y) const;
    // Every pixel; empty when it cannot be read.
    PixelBuffer ReadPixels(RenderDevice& device) const;

private:
    RenderTexture() = default;
    mutable SDL_Surface* canvasPixels_ = nullptr;
};

}  // namespace engine
