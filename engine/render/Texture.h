#pragma once
// A texture: CPU pixels (an SDL surface, RGBA) uploaded to each render device once, on first
// use. Loaded as a resource from ".png" and ".svg" files (Resources::Load<Texture>("Path")),
// or made in code.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlRenderDevice;

class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Takes ownership of `surface` (converted to RGBA32). Throws std::runtime_error on null.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    // A solid texture, for code-made art and tests.
    static std::shared_ptr<Texture> Solid(int width, int height, Color color);
    // Decodes a PNG or SVG file; `svgScale` rasterises SVG at that multiple of its own size.
    // Throws std::runtime_error naming the file when it cannot be read.
    // Pictures the PictureDecoder decoded ahead are taken from it instead. An SVG whose root
    // element gives the size it rasterises at is rasterised only when its pixels are first
    // needed (drawn, read or uploaded): art a screen names but does not show costs no decoding.
    // Should that rasterising fail, the error is logged and the texture has no pixels.
    static std::shared_ptr<Texture> LoadFile(const std::string& file, float svgScale = 1.0f);
    // The pixels of a PNG or SVG file, as LoadFile reads them (caller frees). Throws the same way.
    static SDL_Surface* DecodeFile(const std::string& file, float svgScale);
    // An SVG's authored size from its root element's plain-number width and height (what it is
    // rasterised against), or null when they are missing or carry units.
    static std::optional<Vector2> SvgSize(const std::string& svgText);

    int width() const { return width_; }
    int height() const { return height_; }
    // Reads a pixel of the image (x from the left, y from the top). Null for render targets.
    SDL_Surface* surface() const {
        DecodeDeferred();
        return surface_;
    }
    Color GetPixel(int x, int y) const;
    // Art still to rasterise starts rasterising on the picture decoder's helpers, so that it is
    // ready, or nearly, when first drawn. Does nothing for pixels already there, nor in a run
    // that draws nothing (PictureDecoder::DecodeAheadOfSceneLoads is not on).
    void DecodeAhead() const;
    // Call after changing the surface's pixels so the next draw uploads them again.
    void MarkDirty() { dirty_ = true; }
    // Takes `surface` (any size, converted to RGBA32) as the new pixels, uploaded at the next
    // draw: art rasterised again for another screen. Throws std::runtime_error on null.
    void ReplacePixels(SDL_Surface* surface);

    // The device texture, uploaded on first call per device.
    virtual SDL_Texture* Upload(SdlRenderDevice& device) const;
    // The pixels our own rasteriser samples: the image itself here.
    virtual SDL_Surface* CanvasPixels() const { return surface(); }

protected:
    Texture() = default;
    int width_ = 0, height_ = 0;
    mutable SDL_Surface* surface_ = nullptr;
    mutable SDL_Texture* uploaded_ = nullptr;
    mutable uint64_t uploadedOn_ = 0;  // serial of the device `uploaded_` belongs to
    mutable bool dirty_ = false;

private:
    // Rasterises the SVG LoadFile put off, once.
    void DecodeDeferred() const;
    mutable std::string deferredFile_;  // the SVG still to rasterise, empty once done
    float deferredScale_ = 1;
};

}  // namespace engine
