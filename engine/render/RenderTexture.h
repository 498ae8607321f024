#pragma once
// An off-screen target a camera draws into (Camera::targetTexture), usable as a texture in
// later draws, with its pixels readable. The device texture is made on first use per device.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    static std::shared_ptr<RenderTexture> Create(int width, int height);

    SDL_Texture* Upload(RenderDevice& device) const override;
    // The pixel at (x from the left, y from the bottom) of what was last drawn into it.
    Color ReadPixel(RenderDevice& device, int x, int y) const;
    // Every pixel as RGBA bytes, rows from the top.
    std::vector<uint8_t> ReadPixels(RenderDevice& device) const;

private:
    RenderTexture() = default;
};

}  // namespace engine
