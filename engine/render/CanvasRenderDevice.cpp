/*
 * Implements the render device over an SDL surface that it owns and a SoftwareCanvas that draws
 * into whichever surface is current. SetTarget switches the canvas between that screen surface and
 * a render texture's pixels, and drawing, clearing and reading back then act on the current one.
 * Both read paths go through Readable, which checks the area before PixelAt turns coordinates into
 * an address.
 */
#include "engine/render/CanvasRenderDevice.h"

#include <SDL.h>

#include <cstring>
#include <stdexcept>

#include "engine/render/PngWriter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {

std::unique_ptr<CanvasRenderDevice> CanvasRenderDevice::Create(int width, int height, Jobs& jobs) {
    if (width <= 0 || height <= 0) throw std::runtime_error("headless renderer: size must be positive");
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!screen) throw std::runtime_error(std::string("headless renderer: ") + SDL_GetError());
    return std::unique_ptr<CanvasRenderDevice>(new CanvasRenderDevice(screen, jobs));
}

CanvasRenderDevice::CanvasRenderDevice(SDL_Surface* screen, Jobs& jobs) : screen_(screen), canvas_(jobs) {
    canvas_.SetTarget(screen_);
}

CanvasRenderDevice::~CanvasRenderDevice() { SDL_FreeSurface(screen_); }

int CanvasRenderDevice::width() const { return screen_->w; }
int CanvasRenderDevice::height() const { return screen_->h; }

void CanvasRenderDevice::Clear(Color color) { canvas_.Clear(color); }

bool CanvasRenderDevice::SetTarget(const RenderTexture* texture) {
    // Saved only when leaving the screen; going from one texture straight to another must not
    // overwrite the screen's state.
    if (texture && !target_) screenViewport_ = canvas_.viewport(), screenClip_ = canvas_.clip();
    SDL_Surface* pixels = texture ? texture->CanvasPixels() : screen_;
    // On failure the canvas and target_ still name the previous target, so drawing can go on
    // there.
    if (!pixels) return false;
    canvas_.SetTarget(pixels);
    if (!texture && target_) canvas_.SetViewport(screenViewport_), canvas_.SetClip(screenClip_);
    // Updated last, since both tests above need to know the target being left.
    target_ = texture;
    return true;
}

void CanvasRenderDevice::SetViewport(std::optional<SDL_Rect> viewport) { canvas_.SetViewport(viewport); }
void CanvasRenderDevice::SetClip(std::optional<SDL_Rect> clip) { canvas_.SetClip(clip); }
void CanvasRenderDevice::FillRect(const SDL_Rect& rect, Color color) { canvas_.FillRect(rect, color); }

void CanvasRenderDevice::DrawTriangles(const Texture* texture, std::span<const DeviceVertex> vertices,
                                       std::span<const int> indices) {
    const SDL_Surface* pixels = texture ? texture->CanvasPixels() : nullptr;
    // Without this return, a texture lacking pixels would be drawn as if no texture had been asked
    // for.
    if (texture && !pixels) return;
    canvas_.DrawTriangles(pixels, vertices, indices);
}

std::optional<SDL_Rect> CanvasRenderDevice::Readable(std::optional<SDL_Rect> rect) const {
    const SDL_Surface* from = canvas_.target();
    SDL_Rect want = ReadArea(canvas_.viewport(), rect);
    SDL_Rect whole{0, 0, from->w, from->h};
    SDL_Rect have{};
    // All or nothing: on a target 100 wide, an area at x 90 of width 20 intersects to width 10 and
    // is refused, not shortened.
    if (!SDL_IntersectRect(&want, &whole, &have) || have.w != want.w || have.h != want.h) return std::nullopt;
    return have;
}

const uint8_t* CanvasRenderDevice::PixelAt(int x, int y) const {
    const SDL_Surface* from = canvas_.target();
    // Rows are pitch bytes apart, which may exceed width * 4. With pitch 400, pixel (3, 2) lies at
    // byte 812.
    return static_cast<const uint8_t*>(from->pixels) + static_cast<ptrdiff_t>(y) * from->pitch + x * 4;
}

PixelBuffer CanvasRenderDevice::ReadPixels(std::optional<SDL_Rect> rect) const {
    const auto have = Readable(rect);
    if (!have) return {};
    PixelBuffer pixels(have->w, have->h);
    // Copied row by row because the surface and the buffer each have their own pitch.
    for (int y = 0; y < have->h; ++y)
        std::memcpy(pixels.At(0, y), PixelAt(have->x, have->y + y), static_cast<size_t>(pixels.pitch()));
    return pixels;
}

void CanvasRenderDevice::SavePng(const std::filesystem::path& file) const {
    const auto have = Readable(std::nullopt);
    if (!have) throw std::runtime_error(file.string() + ": the frame lies outside its target");
    // The writer gets the surface's pitch, so it can step over the rows in place without a copy.
    WritePng(file, PixelAt(have->x, have->y), have->w, have->h, canvas_.target()->pitch, /*opaque=*/true);
}

}  // namespace engine
