#include "engine/render/RenderDevice.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <stdexcept>
#include <unordered_set>

#include "engine/host/JobPool.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
uint64_t gNextSerial = 1;
std::unordered_set<uint64_t>& Alive() {
    static std::unordered_set<uint64_t> s;
    return s;
}

SDL_Surface* NewSurface(int width, int height, const char* what) {
    if (width <= 0 || height <= 0) throw std::runtime_error(std::string(what) + ": size must be positive");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
    return s;
}

// SDL's software renderer fills textured triangles with fixed-point texture stepping that
// overflows on big triangles (a large picture comes out sheared, with noise in one half), and it
// blits two triangles that share an edge and make an axis-aligned rectangle, which goes wrong
// for big and mirrored pictures. So every textured triangle with an edge longer than
// kMaxSdlEdgePixels is cut at its edge midpoints until none is, and the cut pieces get vertices
// of their own, so that no two of them share an edge SDL could take for a rectangle: all of them
// are filled alike and meet without gaps. Interpolating position, colour and texture
// coordinates linearly keeps the picture.
bool TooLong(const DeviceVertex& a, const DeviceVertex& b, float maxEdge) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy > maxEdge * maxEdge;
}

bool IsLarge(const DeviceVertex& a, const DeviceVertex& b, const DeviceVertex& c, float maxEdge) {
    return TooLong(a, b, maxEdge) || TooLong(b, c, maxEdge) || TooLong(c, a, maxEdge);
}

bool HasLargeTriangle(std::span<const DeviceVertex> vertices, std::span<const int> indices, float maxEdge) {
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        if (IsLarge(vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]], maxEdge)) return true;
    return false;
}

void SplitLargeTriangles(std::vector<DeviceVertex>& vertices, std::vector<int>& indices, float maxEdge) {
    auto isLarge = [&](const DeviceVertex& a, const DeviceVertex& b, const DeviceVertex& c) {
        return IsLarge(a, b, c, maxEdge);
    };
    auto mix = [](const DeviceVertex& p, const DeviceVertex& q) {
        auto mid = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
        return DeviceVertex{(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f, mid(p.r, q.r), mid(p.g, q.g), mid(p.b, q.b),
                            mid(p.a, q.a), (p.u + q.u) * 0.5f, (p.v + q.v) * 0.5f};
    };
    std::vector<int> given;
    given.swap(indices);
    std::vector<std::array<DeviceVertex, 3>> pending;
    for (size_t t = 0; t + 2 < given.size(); t += 3) {
        int a = given[t], b = given[t + 1], c = given[t + 2];
        if (isLarge(vertices[a], vertices[b], vertices[c]))
            pending.push_back({vertices[a], vertices[b], vertices[c]});
        else
            indices.insert(indices.end(), {a, b, c});
    }
    while (!pending.empty()) {
        auto [p, q, r] = pending.back();
        pending.pop_back();
        if (!isLarge(p, q, r)) {
            int base = static_cast<int>(vertices.size());
            vertices.insert(vertices.end(), {p, q, r});
            indices.insert(indices.end(), {base, base + 1, base + 2});
            continue;
        }
        DeviceVertex pq = mix(p, q), qr = mix(q, r), rp = mix(r, p);
        pending.push_back({p, pq, rp});
        pending.push_back({pq, q, qr});
        pending.push_back({rp, qr, r});
        pending.push_back({pq, qr, rp});
    }
}
}  // namespace

bool RenderDevice::IsAlive(uint64_t serial) { return Alive().count(serial) > 0; }

std::unique_ptr<RenderDevice> RenderDevice::Register(std::unique_ptr<RenderDevice> d) {
    if (d->renderer_) SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
    d->serial_ = gNextSerial++;
    Alive().insert(d->serial_);
    Rect area = Letterbox::Area(d->width(), d->height());
    Screen::SetSize(static_cast<int>(area.width), static_cast<int>(area.height));
    return d;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(int width, int height) {
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    d->screen_ = NewSurface(width, height, "headless renderer");
    d->canvas_ = std::make_unique<SoftwareCanvas>(JobPool::Shared());
    d->canvas_->SetTarget(d->screen_);
    return Register(std::move(d));
}

std::unique_ptr<RenderDevice> RenderDevice::CreateSdlSoftware(int width, int height) {
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    d->screen_ = NewSurface(width, height, "software renderer");
    d->renderer_ = SDL_CreateSoftwareRenderer(d->screen_);
    if (!d->renderer_) throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
    return Register(std::move(d));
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
    return Register(std::move(d));
}

RenderDevice::~RenderDevice() {
    Alive().erase(serial_);
    if (renderer_) SDL_DestroyRenderer(renderer_);  // also frees every texture made on it
    if (screen_) SDL_FreeSurface(screen_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

int RenderDevice::width() const {
    if (!renderer_) return screen_->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int RenderDevice::height() const {
    if (!renderer_) return screen_->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void RenderDevice::Clear(Color c) {
    if (canvas_) return canvas_->Clear(c);
    SDL_SetRenderDrawColor(renderer_, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a));
    SDL_RenderClear(renderer_);
}

void RenderDevice::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

bool RenderDevice::SetTarget(const RenderTexture* texture) {
    if (renderer_) {
        SDL_Texture* t = texture ? texture->Upload(*this) : nullptr;
        if (texture && !t) return false;
        target_ = texture;
        return SDL_SetRenderTarget(renderer_, t) == 0;
    }
    if (texture && !target_) screenViewport_ = canvas_->viewport(), screenClip_ = canvas_->clip();
    SDL_Surface* pixels = texture ? texture->CanvasPixels() : screen_;
    if (!pixels) return false;
    canvas_->SetTarget(pixels);
    if (!texture && target_) canvas_->SetViewport(screenViewport_), canvas_->SetClip(screenClip_);
    target_ = texture;
    return true;
}

void RenderDevice::SetViewport(std::optional<SDL_Rect> viewport) {
    if (canvas_) return canvas_->SetViewport(viewport);
    SDL_RenderSetViewport(renderer_, viewport ? &*viewport : nullptr);
}

void RenderDevice::SetClip(std::optional<SDL_Rect> clip) {
    if (canvas_) return canvas_->SetClip(clip);
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
}

void RenderDevice::FillRect(const SDL_Rect& rect, Color c) {
    if (canvas_) return canvas_->FillRect(rect, c);
    SDL_SetRenderDrawColor(renderer_, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RenderDevice::DrawTriangles(const Texture* texture, std::span<const DeviceVertex> vertices, std::span<const int> indices) {
    if (indices.empty()) return;
    if (!canvas_) return DrawSdlTriangles(texture, vertices, indices);
    const SDL_Surface* pixels = texture ? texture->CanvasPixels() : nullptr;
    if (texture && !pixels) return;
    canvas_->DrawTriangles(pixels, vertices, indices);
}

void RenderDevice::DrawSdlTriangles(const Texture* texture, std::span<const DeviceVertex> vertices,
                                    std::span<const int> indices) {
    SDL_Texture* tex = texture ? texture->Upload(*this) : nullptr;
    if (texture && !tex) return;
    if (texture && HasLargeTriangle(vertices, indices, kMaxSdlEdgePixels)) {
        sdlVertices_.assign(vertices.begin(), vertices.end());
        sdlIndices_.assign(indices.begin(), indices.end());
        SplitLargeTriangles(sdlVertices_, sdlIndices_, kMaxSdlEdgePixels);
        vertices = sdlVertices_;
        indices = sdlIndices_;
    }
    const DeviceVertex* v = vertices.data();
    SDL_RenderGeometryRaw(renderer_, tex, &v->x, sizeof(DeviceVertex), reinterpret_cast<const SDL_Color*>(&v->r),
                          sizeof(DeviceVertex), &v->u, sizeof(DeviceVertex), static_cast<int>(vertices.size()),
                          indices.data(), static_cast<int>(indices.size()), sizeof(int));
}

bool RenderDevice::ReadPixels(const SDL_Rect* rect, void* rgba, int pitch) const {
    if (renderer_) return SDL_RenderReadPixels(renderer_, rect, SDL_PIXELFORMAT_RGBA32, rgba, pitch) == 0;
    SDL_Surface* from = canvas_->target();
    SDL_Rect view = canvas_->viewport();
    SDL_Rect want = rect ? SDL_Rect{view.x + rect->x, view.y + rect->y, rect->w, rect->h} : view;
    SDL_Rect whole{0, 0, from->w, from->h};
    SDL_Rect have{};
    if (!SDL_IntersectRect(&want, &whole, &have) || have.w != want.w || have.h != want.h) return false;
    for (int y = 0; y < have.h; ++y)
        std::memcpy(static_cast<uint8_t*>(rgba) + static_cast<ptrdiff_t>(y) * pitch,
                    static_cast<const uint8_t*>(from->pixels) + static_cast<ptrdiff_t>(have.y + y) * from->pitch + have.x * 4,
                    static_cast<size_t>(have.w) * 4);
    return true;
}

Color RenderDevice::ReadPixel(int x, int y) const {
    int h = height();
    SDL_Rect r{x, h - 1 - y, 1, 1};
    uint8_t p[4] = {0, 0, 0, 0};
    if (x < 0 || y < 0 || x >= width() || y >= h) return Color::Clear();
    ReadPixels(&r, p, 4);
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

SDL_Surface* RenderDevice::ReadFrame() const {
    int w = width(), h = height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (!ReadPixels(nullptr, s->pixels, s->pitch)) {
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
    try {
        WritePng(file, static_cast<const uint8_t*>(s->pixels), s->w, s->h, s->pitch);
    } catch (...) {
        SDL_FreeSurface(s);
        throw;
    }
    SDL_FreeSurface(s);
}

}  // namespace engine
