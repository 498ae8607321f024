/*
 * The pixel lookup and the default screenshot both go through the virtual ReadPixels, so they see
 * the target and viewport current at that moment.
 */
#include "engine/render/RenderDevice.h"

#include <SDL_error.h>

#include <stdexcept>

#include "engine/render/PngWriter.h"

namespace engine {

SDL_Rect RenderDevice::ReadArea(const SDL_Rect& viewport, std::optional<SDL_Rect> rect) {
    return rect ? SDL_Rect{viewport.x + rect->x, viewport.y + rect->y, rect->w, rect->h} : viewport;
}

Color RenderDevice::ReadPixel(int x, int y) const {
    int h = height();
    if (x < 0 || y < 0 || x >= width() || y >= h) return Color::Clear();
    // y counts up from the bottom but rows run down from the top: with a height of 600, y = 0
    // reads row 599 and y = 599 reads row 0.
    PixelBuffer pixel = ReadPixels(SDL_Rect{x, h - 1 - y, 1, 1});
    if (pixel.empty()) return Color::Clear();
    const uint8_t* p = pixel.At(0, 0);
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void RenderDevice::SavePng(const std::filesystem::path& file) const {
    PixelBuffer frame = ReadPixels(std::nullopt);
    if (frame.empty())
        throw std::runtime_error(file.string() + ": cannot read the frame (" + SDL_GetError() + ")");
    // A screenshot is opaque whatever the clear colour's alpha.
    WritePng(file, frame.bytes.data(), frame.width, frame.height, frame.pitch(), /*opaque=*/true);
}

}  // namespace engine
