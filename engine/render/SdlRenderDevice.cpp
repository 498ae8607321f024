/*
 * Draws through an SDL renderer that outputs either to a window or to a surface in memory. Each
 * device takes a serial number, which render textures keep beside their SDL handle to tell whether
 * it belongs to this device and whether that device still exists. A draw fetches the texture's
 * handle for this device, cuts large textured triangles into small ones, and passes the vertices
 * to SDL without converting them. Target, viewport and clip are renderer state, so they affect the
 * calls that follow.
 */
#include "engine/render/SdlRenderDevice.h"

#include <SDL.h>

#include <array>
#include <stdexcept>
#include <unordered_set>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// Serials are not reused, so a new device that lands at a destroyed one's address is not mistaken
// for it.
uint64_t gNextSerial = 1;
std::unordered_set<uint64_t>& Alive() {
    // Built on first use, so it is ready whenever a device registers, whatever the order in which
    // statics are initialised.
    static std::unordered_set<uint64_t> s;
    return s;
}

// The longest edge, in target pixels, of a textured triangle handed to SDL.
constexpr float kMaxEdgePixels = 256;

// SDL's software renderer fills textured triangles with fixed-point texture stepping that
// overflows on big triangles (a large picture comes out sheared, with noise in one half), and it
// blits two triangles that share an edge and make an axis-aligned rectangle, which goes wrong
// for big and mirrored pictures. So every textured triangle with an edge longer than
// kMaxEdgePixels is cut at its edge midpoints until none is, and the cut pieces get vertices
// of their own, so that no two of them share an edge SDL could take for a rectangle: all of them
// are filled alike and meet without gaps. Interpolating position, colour and texture
// coordinates linearly keeps the picture.
bool TooLong(const DeviceVertex& a, const DeviceVertex& b, float maxEdge) {
    float dx = a.x - b.x, dy = a.y - b.y;
    // Comparing squares avoids a square root. An edge of exactly maxEdge is still allowed.
    return dx * dx + dy * dy > maxEdge * maxEdge;
}

bool IsLarge(const DeviceVertex& a, const DeviceVertex& b, const DeviceVertex& c, float maxEdge) {
    return TooLong(a, b, maxEdge) || TooLong(b, c, maxEdge) || TooLong(c, a, maxEdge);
}

bool HasLargeTriangle(std::span<const DeviceVertex> vertices, std::span<const int> indices, float maxEdge) {
    // Indices come in threes, and an incomplete group at the end is ignored. They are not checked
    // against the vertex count, so the caller must keep them in range.
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        if (IsLarge(vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]], maxEdge))
            return true;
    return false;
}

// Small triangles keep their indices and shared vertices; large ones are cut in four until each
// piece fits. Every cut halves all edges: with a limit of 256, a longest edge of 1000 goes to 500
// and then 250, which makes 16 pieces.
void SplitLargeTriangles(std::vector<DeviceVertex>& vertices, std::vector<int>& indices, float maxEdge) {
    auto isLarge = [&](const DeviceVertex& a, const DeviceVertex& b, const DeviceVertex& c) {
        return IsLarge(a, b, c, maxEdge);
    };
    auto mix = [](const DeviceVertex& p, const DeviceVertex& q) {
        // The sum is computed as int, so it cannot overflow a byte; the added 1 rounds halves up,
        // and two equal values stay unchanged.
        auto mid = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
        return DeviceVertex{(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f, mid(p.r, q.r),      mid(p.g, q.g),
                            mid(p.b, q.b),      mid(p.a, q.a),      (p.u + q.u) * 0.5f, (p.v + q.v) * 0.5f};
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
        // This copies the three corners, so they stay valid after the pop.
        auto [p, q, r] = pending.back();
        pending.pop_back();
        if (!isLarge(p, q, r)) {
            int base = static_cast<int>(vertices.size());
            vertices.insert(vertices.end(), {p, q, r});
            indices.insert(indices.end(), {base, base + 1, base + 2});
            continue;
        }
        // Midpoints divide the triangle into three corner pieces and a middle one, all with the
        // winding of the original.
        DeviceVertex pq = mix(p, q), qr = mix(q, r), rp = mix(r, p);
        pending.push_back({p, pq, rp});
        pending.push_back({pq, q, qr});
        pending.push_back({rp, qr, r});
        pending.push_back({pq, qr, rp});
    }
}
}  // namespace

bool SdlRenderDevice::IsAlive(uint64_t serial) { return Alive().count(serial) > 0; }

SdlRenderDevice::SdlRenderDevice() : serial_(gNextSerial++) { Alive().insert(serial_); }

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateWindowed(const WindowOptions& o) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("no window can be opened here (") + SDL_GetError() + ")");
    std::unique_ptr<SdlRenderDevice> d(new SdlRenderDevice());
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (o.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                   (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    d->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                  o.height, flags);
    if (!d->window_)
        throw std::runtime_error(std::string("no window can be opened here (") + SDL_GetError() + ")");
    if (o.minWidth > 0 && o.minHeight > 0) SDL_SetWindowMinimumSize(d->window_, o.minWidth, o.minHeight);
    // Index -1 lets SDL pick the first driver that supports the requested flags.
    d->renderer_ = SDL_CreateRenderer(d->window_, -1, o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!d->renderer_)
        throw std::runtime_error(std::string("no renderer for the window (") + SDL_GetError() + ")");
    SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
    return d;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateSoftware(int width, int height) {
    if (width <= 0 || height <= 0) throw std::runtime_error("software renderer: size must be positive");
    // If a later step throws, the destructor releases what exists so far, skipping handles that
    // are still null.
    std::unique_ptr<SdlRenderDevice> d(new SdlRenderDevice());
    d->screen_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!d->screen_) throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
    d->renderer_ = SDL_CreateSoftwareRenderer(d->screen_);
    if (!d->renderer_) throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
    return d;
}

SdlRenderDevice::~SdlRenderDevice() {
    // The serial goes first, so a render texture that outlives the device sees it as gone and
    // leaves its freed handle alone.
    Alive().erase(serial_);
    if (renderer_) SDL_DestroyRenderer(renderer_);  // also frees every texture made on it
    // The software renderer draws into this surface without owning it, so the surface must outlast
    // the renderer.
    if (screen_) SDL_FreeSurface(screen_);
    if (window_) {
        SDL_DestroyWindow(window_);
        // Only a windowed device started these subsystems, so a software one has nothing to stop.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

int SdlRenderDevice::width() const {
    int w = 0, h = 0;
    // The renderer reports pixels, which can be more than the window's own size on a high-density
    // display. If the call fails, the size stays 0.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderDevice::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderDevice::Clear(Color c) {
    SDL_SetRenderDrawColor(renderer_, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::Present() { SDL_RenderPresent(renderer_); }

bool SdlRenderDevice::SetTarget(const RenderTexture* texture) {
    SDL_Texture* t = texture ? texture->Upload(*this) : nullptr;
    // When the texture cannot be made, the current target stays as it was. A null texture is not a
    // failure: it selects the screen again.
    if (texture && !t) return false;
    target_ = texture;
    return SDL_SetRenderTarget(renderer_, t) == 0;
}

void SdlRenderDevice::SetViewport(std::optional<SDL_Rect> viewport) {
    // Null gives the viewport back the whole target.
    SDL_RenderSetViewport(renderer_, viewport ? &*viewport : nullptr);
}

void SdlRenderDevice::SetClip(std::optional<SDL_Rect> clip) {
    // Null turns clipping off; a given rectangle is relative to the viewport.
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
}

void SdlRenderDevice::FillRect(const SDL_Rect& rect, Color c) {
    SDL_SetRenderDrawColor(renderer_, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a));
    // With blending off, the fill replaces the pixels, alpha included, so a transparent colour can
    // erase. Blending is then turned back on, the mode set when the device was made.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::DrawTriangles(const Texture* texture, std::span<const DeviceVertex> vertices,
                                    std::span<const int> indices) {
    if (indices.empty()) return;  // SDL would draw the vertices unindexed
    SDL_Texture* tex = texture ? texture->Upload(*this) : nullptr;
    // Going on with a null handle would draw the shape in plain vertex colours, so the draw is
    // dropped.
    if (texture && !tex) return;
    // Untextured triangles go through whole, since the trouble with size lies in the texture
    // stepping.
    if (texture && HasLargeTriangle(vertices, indices, kMaxEdgePixels)) {
        cutVertices_.assign(vertices.begin(), vertices.end());
        cutIndices_.assign(indices.begin(), indices.end());
        SplitLargeTriangles(cutVertices_, cutIndices_, kMaxEdgePixels);
        // The spans now view the member buffers, which must not change until SDL has taken the
        // data.
        vertices = cutVertices_;
        indices = cutIndices_;
    }
    const DeviceVertex* v = vertices.data();
    // Position, colour and uv are interleaved, so SDL gets a pointer to each within the first
    // vertex and the same stride for all three. Changing the layout of DeviceVertex changes what
    // is read here.
    SDL_RenderGeometryRaw(renderer_, tex, &v->x, sizeof(DeviceVertex),
                          reinterpret_cast<const SDL_Color*>(&v->r), sizeof(DeviceVertex), &v->u,
                          sizeof(DeviceVertex), static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()), sizeof(int));
}

PixelBuffer SdlRenderDevice::ReadPixels(std::optional<SDL_Rect> rect) const {
    // SDL reads a rectangle of the whole target, cut to the viewport.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_Rect area = ReadArea(viewport, rect);
    PixelBuffer pixels(area.w, area.h);
    int failed =
        SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, pixels.bytes.data(), pixels.pitch());
    // A failed read returns an empty buffer, so callers can tell it from an image that is really
    // all zeros.
    return failed ? PixelBuffer() : pixels;
}

}  // namespace engine
