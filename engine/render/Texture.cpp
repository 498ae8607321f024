#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SdlRenderDevice.h"

namespace engine {

Texture::~Texture() {
    if (uploaded_ && SdlRenderDevice::IsAlive(uploadedOn_)) SDL_DestroyTexture(uploaded_);
    if (surface_) SDL_FreeSurface(surface_);
}

namespace {

// Takes `surface`; RGBA32 pixels of it (the same surface when it already is).
SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface) throw std::runtime_error("texture: no pixels");
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) throw std::runtime_error(std::string("texture: cannot convert pixels: ") + SDL_GetError());
    return rgba;
}

bool IsSvgFile(const std::string& file) {
    return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
}

// The picture size rasterising `svgText` at `svgScale` gives (see DecodeFile), when that is known
// without rasterising.
std::optional<std::pair<int, int>> ScaledSvgSize(const std::string& svgText, float svgScale) {
    std::optional<Vector2> size = Texture::SvgSize(svgText);
    if (!size) return std::nullopt;
    if (svgScale == 1.0f) {
        // SDL_image's own size, which is the authored one when that is whole.
        if (size->x != std::floor(size->x) || size->y != std::floor(size->y)) return std::nullopt;
        return std::pair{static_cast<int>(size->x), static_cast<int>(size->y)};
    }
    return std::pair{std::max(1, static_cast<int>(size->x * svgScale + 0.5f)),
                     std::max(1, static_cast<int>(size->y * svgScale + 0.5f))};
}

// The picture SDL_image gives when asked for `request`: it draws at the smaller of the two
// scales the request implies and rounds each side up, so art whose sides do not both come out
// whole at the scale loses up to a pixel on one side. Worked out in floats, as SDL_image does.
std::pair<int, int> RasterisedSvgSize(Vector2 authored, std::pair<int, int> request) {
    const float scale = std::min(static_cast<float>(request.first) / authored.x,
                                 static_cast<float>(request.second) / authored.y);
    return {static_cast<int>(std::ceil(authored.x * scale)), static_cast<int>(std::ceil(authored.y * scale))};
}

}  // namespace

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = ToRgba(surface);
    std::shared_ptr<Texture> t(new Texture());
    t->surface_ = rgba;
    t->width_ = rgba->w;
    t->height_ = rgba->h;
    return t;
}

void Texture::ReplacePixels(SDL_Surface* surface) {
    SDL_Surface* rgba = ToRgba(surface);
    deferredFile_.clear();  // the new pixels stand for the picture, whatever its first decode
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = rgba;
    width_ = rgba->w;
    height_ = rgba->h;
    // The device copy has the old size: the next draw makes a new one.
    if (uploaded_ && SdlRenderDevice::IsAlive(uploadedOn_)) SDL_DestroyTexture(uploaded_);
    uploaded_ = nullptr;
    dirty_ = false;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color color) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error(std::string("texture: ") + SDL_GetError());
    SDL_FillRect(s, nullptr,
                 SDL_MapRGBA(s->format, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b),
                             ColorByte(color.a)));
    return FromSurface(s);
}

std::optional<Vector2> Texture::SvgSize(const std::string& text) {
    size_t root = text.find("<svg");
    size_t end = root == std::string::npos ? root : text.find('>', root);
    if (end == std::string::npos) return std::nullopt;
    const std::string tag = text.substr(root, end - root);
    auto number = [&](const std::string& name) -> std::optional<float> {
        for (size_t at = tag.find(name + "=\""); at != std::string::npos;
             at = tag.find(name + "=\"", at + 1)) {
            if (at > 0 && !std::isspace(static_cast<unsigned char>(tag[at - 1])))
                continue;  // e.g. stroke-width
            size_t from = at + name.size() + 2, to = tag.find('"', from);
            if (to == std::string::npos) return std::nullopt;
            std::string value = tag.substr(from, to - from);
            char* stop = nullptr;
            float v = std::strtof(value.c_str(), &stop);
            if (stop == value.c_str() || (*stop != '\0' && std::string(stop) != "px") || !(v > 0))
                return std::nullopt;
            return v;
        }
        return std::nullopt;
    };
    auto w = number("width"), h = number("height");
    if (!w || !h) return std::nullopt;
    return Vector2{*w, *h};
}

SDL_Surface* Texture::DecodeFile(const std::string& file, float svgScale) {
    bool svg = IsSvgFile(file);
    SDL_Surface* s = nullptr;
    if (svg) {
        std::string text;
        try {
            text = Resources::ReadFile(file);
        } catch (const std::exception&) {
            throw std::runtime_error(file + ": cannot open");
        }
        // SDL_image leaves the stream open: each read gets its own, closed after it.
        auto rasterise = [&](auto read) {
            SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
            SDL_Surface* out = read(rw);
            SDL_RWclose(rw);
            return out;
        };
        std::optional<Vector2> size = SvgSize(text);
        if (svgScale == 1.0f) {
            s = rasterise(IMG_LoadSVG_RW);
        } else {
            if (!size) {
                // Rasterise at the authored size once to learn it.
                if (SDL_Surface* natural = rasterise(IMG_LoadSVG_RW)) {
                    size = Vector2{static_cast<float>(natural->w), static_cast<float>(natural->h)};
                    SDL_FreeSurface(natural);
                }
            }
            if (size) {
                // SDL_image draws at the smaller of the two scales this asks for, into a picture
                // of this size: art whose sides come out whole at the scale fills it exactly.
                const std::pair<int, int> scaled = *ScaledSvgSize(text, svgScale);
                s = rasterise(
                    [&](SDL_RWops* rw) { return IMG_LoadSizedSVG_RW(rw, scaled.first, scaled.second); });
            }
        }
    } else {
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (!rw) throw std::runtime_error(file + ": cannot open (" + SDL_GetError() + ")");
        s = IMG_Load_RW(rw, 1);
    }
    if (!s)
        throw std::runtime_error(file + ": not a readable " + (svg ? "SVG" : "image") + " (" +
                                 IMG_GetError() + ")");
    return s;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& file, float svgScale) {
    if (IsSvgFile(file)) {
        std::string text;
        try {
            text = Resources::ReadFile(file);
        } catch (const std::exception&) {
            throw std::runtime_error(file + ": cannot open");
        }
        if (auto request = ScaledSvgSize(text, svgScale)) {
            std::shared_ptr<Texture> t(new Texture());
            std::tie(t->width_, t->height_) = RasterisedSvgSize(*SvgSize(text), *request);
            t->deferredFile_ = file;
            t->deferredScale_ = svgScale;
            return t;
        }
    }
    if (SDL_Surface* decoded = PictureDecoder::Take(file, svgScale)) return FromSurface(decoded);
    return FromSurface(DecodeFile(file, svgScale));
}

void Texture::DecodeDeferred() const {
    if (deferredFile_.empty()) return;
    std::string file = std::move(deferredFile_);
    deferredFile_.clear();
    try {
        SDL_Surface* decoded = PictureDecoder::Take(file, deferredScale_);
        surface_ = ToRgba(decoded ? decoded : DecodeFile(file, deferredScale_));
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return;
    }
    if (surface_->w != width_ || surface_->h != height_)
        Log::Error(file + ": rasterised at " + std::to_string(surface_->w) + "x" +
                   std::to_string(surface_->h) + ", not at the " + std::to_string(width_) + "x" +
                   std::to_string(height_) + " its size gives");
}

void Texture::DecodeAhead() const {
    if (!deferredFile_.empty() && PictureDecoder::DecodingAheadOfSceneLoads())
        PictureDecoder::Decode(deferredFile_, deferredScale_);
}

Color Texture::GetPixel(int x, int y) const {
    DecodeDeferred();
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
    auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint8_t* p = row + x * 4;
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

SDL_Texture* Texture::Upload(SdlRenderDevice& device) const {
    DecodeDeferred();
    if (uploaded_ && uploadedOn_ == device.serial()) {
        if (dirty_ && surface_) SDL_UpdateTexture(uploaded_, nullptr, surface_->pixels, surface_->pitch);
        dirty_ = false;
        return uploaded_;
    }
    if (uploaded_ && SdlRenderDevice::IsAlive(uploadedOn_)) SDL_DestroyTexture(uploaded_);
    uploaded_ = surface_ ? SDL_CreateTextureFromSurface(device.renderer(), surface_) : nullptr;
    if (uploaded_) SDL_SetTextureBlendMode(uploaded_, SDL_BLENDMODE_BLEND);
    uploadedOn_ = device.serial();
    dirty_ = false;
    return uploaded_;
}

}  // namespace engine
