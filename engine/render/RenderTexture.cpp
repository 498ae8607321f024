/*
 * Backs one off-screen image with two forms made on demand: an RGBA surface for the canvas
 * rasteriser and an SDL target texture bound to the serial of the device it was made on. Reading
 * goes through a device, which switches its target to this texture, copies the pixels and switches
 * back. A failed read comes out as an empty buffer, or as a clear colour for a single pixel.
 */
#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/render/RenderDevice.h"
#include "engine/render/SdlRenderDevice.h"

namespace engine {

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::runtime_error("render texture: size must be positive, not " + std::to_string(width) + "x" +
                                 std::to_string(height));
    std::shared_ptr<RenderTexture> t(new RenderTexture());
    t->width_ = width;
    t->height_ = height;
    return t;
}

RenderTexture::~RenderTexture() {
    if (canvasPixels_) SDL_FreeSurface(canvasPixels_);
}

SDL_Surface* RenderTexture::CanvasPixels() const {
    if (!canvasPixels_)
        canvasPixels_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    return canvasPixels_;
}

SDL_Texture* RenderTexture::Upload(SdlRenderDevice& device) const {
    if (uploaded_ && uploadedOn_ == device.serial()) return uploaded_;
    // Destroying a renderer frees its textures too, so the old handle may be destroyed only while
    // its device is alive; otherwise it would be freed twice.
    if (uploaded_ && SdlRenderDevice::IsAlive(uploadedOn_)) SDL_DestroyTexture(uploaded_);
    uploaded_ = SDL_CreateTexture(device.renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_,
                                  height_);
    if (uploaded_) SDL_SetTextureBlendMode(uploaded_, SDL_BLENDMODE_BLEND);
    uploadedOn_ = device.serial();
    return uploaded_;
}

PixelBuffer RenderTexture::ReadPixels(RenderDevice& device) const {
    const RenderTexture* previous = device.target();
    if (!device.SetTarget(this)) return {};
    PixelBuffer pixels = device.ReadPixels(std::nullopt);
    device.SetTarget(previous);
    return pixels;
}

Color RenderTexture::ReadPixel(RenderDevice& device, int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    PixelBuffer pixels = ReadPixels(device);
    if (pixels.empty()) return Color::Clear();
    // Rows are stored from the top while y counts from the bottom: at height 100, y = 0 reads row
    // 99.
    const uint8_t* p = pixels.At(x, height_ - 1 - y);
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
