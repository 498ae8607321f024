#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <unordered_set>

#include "engine/render/Letterbox.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
uint64_t gNextSerial = 1;
std::unordered_set<uint64_t>& Alive() {
    static std::unordered_set<uint64_t> s;
    return s;
}
}  // namespace

bool RenderDevice::IsAlive(uint64_t serial) { return Alive().count(serial) > 0; }

std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(int width, int height) {
    if (width <= 0 || height <= 0) throw std::runtime_error("headless renderer: size must be positive");
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    d->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!d->target_) throw std::runtime_error(std::string("headless renderer: ") + SDL_GetError());
    d->renderer_ = SDL_CreateSoftwareRenderer(d->target_);
    if (!d->renderer_) throw std::runtime_error(std::string("headless renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
    d->serial_ = gNextSerial++;
    Alive().insert(d->serial_);
    Rect area = Letterbox::Area(width, height);
    Screen::SetSize(static_cast<int>(area.width), static_cast<int>(area.height));
    return d;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateWindowed(const WindowOptions& o) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("no window can be opened here (") + SDL_GetError() + ")");
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (o.resizable ? SDL_WINDOW_RESIZABLE : 0);
    d->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!d->window_) throw std::runtime_error(std::string("no window can be opened here (") + SDL_GetError() + ")");
    d->renderer_ = SDL_CreateRenderer(d->window_, -1, o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!d->renderer_) throw std::runtime_error(std::string("no renderer for the window (") + SDL_GetError() + ")");
    SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
    d->serial_ = gNextSerial++;
    Alive().insert(d->serial_);
    Rect area = Letterbox::Area(d->width(), d->height());
    Screen::SetSize(static_cast<int>(area.width), static_cast<int>(area.height));
    return d;
}

RenderDevice::~RenderDevice() {
    Alive().erase(serial_);
    if (renderer_) SDL_DestroyRenderer(renderer_);  // also frees every texture made on it
    if (target_) SDL_FreeSurface(target_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

int RenderDevice::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int RenderDevice::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void RenderDevice::Clear(Color c) {
    SDL_SetRenderDrawColor(renderer_, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a));
    SDL_RenderClear(renderer_);
}

void RenderDevice::Present() { SDL_RenderPresent(renderer_); }

Color RenderDevice::ReadPixel(int x, int y) const {
    int h = height();
    SDL_Rect r{x, h - 1 - y, 1, 1};
    uint8_t p[4] = {0, 0, 0, 0};
    if (x < 0 || y < 0 || x >= width() || y >= h) return Color::Clear();
    SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, p, 4);
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

SDL_Surface* RenderDevice::ReadFrame() const {
    int w = width(), h = height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

void RenderDevice::SavePng(const std::filesystem::path& file) const {
    SDL_Surface* s = ReadFrame();
    if (!s) throw std::runtime_error(file.string() + ": cannot read the frame (" + SDL_GetError() + ")");
    // A screenshot is opaque whatever the clear colour's alpha.
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) row[x * 4 + 3] = 255;
    }
    int rc = IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error(file.string() + ": cannot write the screenshot (" + IMG_GetError() + ")");
}

}  // namespace engine
