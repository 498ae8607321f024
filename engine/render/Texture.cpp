#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

#include "engine/render/PictureDecoder.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTypes.h"

namespace engine {

Texture::~Texture() {
    if (uploaded_ && RenderDevice::IsAlive(uploadedOn_)) SDL_DestroyTexture(uploaded_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface) throw std::runtime_error("texture: no pixels");
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) throw std::runtime_error(std::string("texture: cannot convert pixels: ") + SDL_GetError());
    }
    std::shared_ptr<Texture> t(new Texture());
    t->surface_ = rgba;
    t->width_ = rgba->w;
    t->height_ = rgba->h;
    return t;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color color) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error(std::string("texture: ") + SDL_GetError());
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)));
    return FromSurface(s);
}

SDL_Surface* Texture::DecodeFile(const std::string& file, float svgScale) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) throw std::runtime_error(file + ": cannot open (" + SDL_GetError() + ")");
    SDL_Surface* s = nullptr;
    bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
    if (svg) {
        // Read the authored size first, then rasterise at the scale the screen needs.
        SDL_Surface* natural = IMG_LoadSVG_RW(rw);
        if (natural && svgScale != 1.0f) {
            int w = std::max(1, static_cast<int>(natural->w * svgScale + 0.5f));
            int h = std::max(1, static_cast<int>(natural->h * svgScale + 0.5f));
            SDL_FreeSurface(natural);
            SDL_RWseek(rw, 0, RW_SEEK_SET);
            s = IMG_LoadSizedSVG_RW(rw, w, h);
        } else {
            s = natural;
        }
        SDL_RWclose(rw);
    } else {
        s = IMG_Load_RW(rw, 1);
    }
    if (!s) throw std::runtime_error(file + ": not a readable " + (svg ? "SVG" : "image") + " (" + IMG_GetError() + ")");
    return s;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file, float svgScale) {
    if (SDL_Surface* decoded = PictureDecoder::Take(file, svgScale)) return FromSurface(decoded);
    return FromSurface(DecodeFile(file, svgScale));
}

Color Texture::GetPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
    auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint8_t* p = row + x * 4;
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

SDL_Texture* Texture::Upload(RenderDevice& device) const {
    if (uploaded_ && uploadedOn_ == device.serial()) {
        if (dirty_ && surface_) SDL_UpdateTexture(uploaded_, nullptr, surface_->pixels, surface_->pitch);
        dirty_ = false;
        return uploaded_;
    }
    if (uploaded_ && RenderDevice::IsAlive(uploadedOn_)) SDL_DestroyTexture(uploaded_);
    uploaded_ = surface_ ? SDL_CreateTextureFromSurface(device.renderer(), surface_) : nullptr;
    if (uploaded_) SDL_SetTextureBlendMode(uploaded_, SDL_BLENDMODE_BLEND);
    uploadedOn_ = device.serial();
    dirty_ = false;
    return uploaded_;
}

}  // namespace engine
