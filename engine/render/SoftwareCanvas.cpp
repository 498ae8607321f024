#include "engine/render/SoftwareCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/host/JobPool.h"

namespace engine {
namespace {

// Vertices snap to 1/16 pixel, so edge tests are exact integer arithmetic. Vertices far beyond
// any screen are held at kFarPixels, which keeps every product inside 64 bits.
constexpr int64_t kSubpixels = 16;
constexpr float kFarPixels = 1 << 22;

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Along a row an edge's value is S * column + R. These find where it turns non-negative between
// columns lo and hi from a floating-point guess, made exact with integer tests.
// The least column in [lo, hi + 1] with S * column + R >= 0, for S > 0.
int64_t FirstInside(int64_t S, int64_t R, double inverseS, int64_t lo, int64_t hi) {
    double guess = std::ceil(-static_cast<double>(R) * inverseS);
    int64_t x = guess <= static_cast<double>(lo)       ? lo
                : guess >= static_cast<double>(hi + 1) ? hi + 1
                                                       : static_cast<int64_t>(guess);
    while (x <= hi && S * x + R < 0) ++x;
    while (x > lo && S * (x - 1) + R >= 0) --x;
    return x;
}
// The greatest column in [lo - 1, hi] with S * column + R >= 0, for S < 0.
int64_t LastInside(int64_t S, int64_t R, double inverseS, int64_t lo, int64_t hi) {
    double guess = std::floor(-static_cast<double>(R) * inverseS);
    int64_t x = guess >= static_cast<double>(hi)       ? hi
                : guess <= static_cast<double>(lo - 1) ? lo - 1
                                                       : static_cast<int64_t>(guess);
    while (x >= lo && S * x + R < 0) --x;
    while (x < hi && S * (x + 1) + R >= 0) ++x;
    return x;
}

// x / 255, rounded, for x up to 255 * 255.
inline unsigned Div255(unsigned x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Source over, straight alpha: rgb = src * a + dst * (1 - a), alpha = a + dst alpha * (1 - a).
inline void Blend(uint8_t* d, unsigned r, unsigned g, unsigned b, unsigned a) {
    if (a == 0) return;
    if (a == 255) {
        d[0] = static_cast<uint8_t>(r), d[1] = static_cast<uint8_t>(g), d[2] = static_cast<uint8_t>(b),
        d[3] = 255;
        return;
    }
    unsigned k = 255 - a;
    d[0] = static_cast<uint8_t>(Div255(r * a + d[0] * k));
    d[1] = static_cast<uint8_t>(Div255(g * a + d[1] * k));
    d[2] = static_cast<uint8_t>(Div255(b * a + d[2] * k));
    d[3] = static_cast<uint8_t>(a + Div255(d[3] * k));
}

// What a triangle's pixels take from it, stepped along a row: texel coordinates and colour.
struct Attributes {
    float tu = 0, tv = 0;
    float c[4] = {255, 255, 255, 255};

    void Step(const Attributes& d, float n) {
        tu += d.tu * n, tv += d.tv * n;
        for (int i = 0; i < 4; ++i) c[i] += d.c[i] * n;
    }
};

struct Sampler {
    const uint8_t* pixels = nullptr;
    int pitch = 0;
    float lastX = 0, lastY = 0;  // the last texel column and row

    const uint8_t* At(float tu, float tv) const {
        int x = static_cast<int>(std::clamp(tu, 0.0f, lastX)),
            y = static_cast<int>(std::clamp(tv, 0.0f, lastY));
        return pixels + static_cast<ptrdiff_t>(y) * pitch + x * 4;
    }
};

// One row of a triangle. kShaded: the colour changes across the triangle; otherwise `at.c`
// holds for every pixel and multiplies the texture only when it is not white.
template <bool kTextured, bool kShaded>
void FillSpan(uint8_t* dst, int count, const Sampler& texture, Attributes at, const Attributes& step) {
    const bool modulate = kShaded || at.c[0] != 255 || at.c[1] != 255 || at.c[2] != 255 || at.c[3] != 255;
    auto byte = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    unsigned cr = byte(at.c[0]), cg = byte(at.c[1]), cb = byte(at.c[2]), ca = byte(at.c[3]);
    for (int i = 0; i < count; ++i, dst += 4) {
        if constexpr (kShaded) {
            cr = byte(at.c[0]), cg = byte(at.c[1]), cb = byte(at.c[2]), ca = byte(at.c[3]);
            for (int k = 0; k < 4; ++k) at.c[k] += step.c[k];
        }
        if constexpr (kTextured) {
            const uint8_t* t = texture.At(at.tu, at.tv);
            at.tu += step.tu, at.tv += step.tv;
            if (modulate)
                Blend(dst, Div255(t[0] * cr), Div255(t[1] * cg), Div255(t[2] * cb), Div255(t[3] * ca));
            else
                Blend(dst, t[0], t[1], t[2], t[3]);
        } else {
            Blend(dst, cr, cg, cb, ca);
        }
    }
}

// The common case: an upright picture, so a row of pixels reads one row of texels. Texel columns
// step in 16.16 fixed point, with clamping only when the row reaches past the picture's sides.
void FillLevelSpan(uint8_t* dst, int count, const Sampler& texture, Attributes at, const Attributes& step) {
    const bool modulate = at.c[0] != 255 || at.c[1] != 255 || at.c[2] != 255 || at.c[3] != 255;
    if (modulate) return FillSpan<true, false>(dst, count, texture, at, step);
    const uint8_t* row = texture.At(0, at.tv);
    const float last = texture.lastX;
    const float end = at.tu + step.tu * static_cast<float>(count - 1);
    if (std::min(at.tu, end) < 1.0f / 256 || std::max(at.tu, end) >= last + 1)
        return FillSpan<true, false>(dst, count, texture, at, step);
    int64_t x = static_cast<int64_t>(at.tu * 65536.0f), dx = static_cast<int64_t>(step.tu * 65536.0f);
    for (int i = 0; i < count; ++i, dst += 4, x += dx) {
        const uint8_t* t = row + (x >> 16) * 4;
        uint32_t texel;
        std::memcpy(&texel, t, 4);
        unsigned a = t[3];
        if (a == 255)
            std::memcpy(dst, &texel, 4);
        else if (a != 0)
            Blend(dst, t[0], t[1], t[2], a);
    }
}

using SpanFn = void (*)(uint8_t*, int, const Sampler&, Attributes, const Attributes&);

// A draw is split into row bands for the job pool's helpers only when it covers many pixels:
// waking the helpers costs a few microseconds.
constexpr double kPixelsWorthSplitting = 48 * 1024;

// Runs band(0) .. band(bands - 1); one band stays on the caller without wrapping it for the pool.
template <class Band>
void RunBands(Jobs& jobs, int bands, const Band& band) {
    if (bands == 1) return band(0);
    jobs.RunAll(bands, band);
}

SDL_Rect Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{};
    if (!SDL_IntersectRect(&a, &b, &r)) return {0, 0, 0, 0};
    return r;
}

}  // namespace

void SoftwareCanvas::SetTarget(SDL_Surface* target) {
    target_ = target;
    viewport_.reset();
    clip_.reset();
}

void SoftwareCanvas::SetViewport(std::optional<SDL_Rect> viewport) { viewport_ = viewport; }

SDL_Rect SoftwareCanvas::viewport() const {
    if (viewport_) return *viewport_;
    return target_ ? SDL_Rect{0, 0, target_->w, target_->h} : SDL_Rect{0, 0, 0, 0};
}

void SoftwareCanvas::SetClip(std::optional<SDL_Rect> clip) { clip_ = clip; }

SDL_Rect SoftwareCanvas::DrawableArea() const {
    if (!target_) return {0, 0, 0, 0};
    SDL_Rect view = viewport();
    SDL_Rect area = Overlap({0, 0, target_->w, target_->h}, view);
    if (clip_) area = Overlap(area, {view.x + clip_->x, view.y + clip_->y, clip_->w, clip_->h});
    return area;
}

void SoftwareCanvas::Clear(Color color) {
    if (target_) Fill({0, 0, target_->w, target_->h}, color);
}

void SoftwareCanvas::FillRect(const SDL_Rect& rect, Color color) {
    if (!target_) return;
    SDL_Rect view = viewport();
    Fill(Overlap(DrawableArea(), {rect.x + view.x, rect.y + view.y, rect.w, rect.h}), color);
}

void SoftwareCanvas::Fill(const SDL_Rect& r, Color color) {
    if (r.w <= 0 || r.h <= 0) return;
    const uint8_t bytes[4] = {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
    uint32_t pixel;
    std::memcpy(&pixel, bytes, 4);
    const int bands =
        static_cast<double>(r.w) * r.h < kPixelsWorthSplitting ? 1 : std::min(jobs_.helpers() + 1, r.h);
    auto fillBand = [&](int band) {
        for (int y = r.y + r.h * band / bands; y < r.y + r.h * (band + 1) / bands; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) +
                                                    static_cast<ptrdiff_t>(y) * target_->pitch);
            std::fill_n(row + r.x, r.w, pixel);
        }
    };
    RunBands(jobs_, bands, fillBand);
}

void SoftwareCanvas::DrawTriangles(const SDL_Surface* texture, std::span<const DeviceVertex> vertices,
                                   std::span<const int> indices) {
    SDL_Rect area = DrawableArea();
    if (area.w <= 0 || area.h <= 0) return;
    const int count = static_cast<int>(vertices.size());
    auto valid = [count](int i) { return i >= 0 && i < count; };
    // How many pixels the triangles cover and which rows they reach, to judge whether splitting
    // the rows among helpers pays, and to split only the rows there is work on.
    double pixels = 0;
    float minY = std::numeric_limits<float>::max(), maxY = std::numeric_limits<float>::lowest();
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (!valid(indices[t]) || !valid(indices[t + 1]) || !valid(indices[t + 2])) continue;
        const DeviceVertex &a = vertices[indices[t]], &b = vertices[indices[t + 1]],
                           &c = vertices[indices[t + 2]];
        pixels += std::fabs(static_cast<double>(b.x - a.x) * (c.y - a.y) -
                            static_cast<double>(b.y - a.y) * (c.x - a.x)) /
                  2;
        minY = std::min({minY, a.y, b.y, c.y}), maxY = std::max({maxY, a.y, b.y, c.y});
    }
    if (pixels <= 0) return;
    const int view = viewport().y;
    const int firstRow =
        std::max(area.y, static_cast<int>(std::clamp(std::floor(minY) + view, -kFarPixels, kFarPixels)));
    const int endRow = std::min(
        area.y + area.h, static_cast<int>(std::clamp(std::ceil(maxY) + view + 1, -kFarPixels, kFarPixels)));
    if (firstRow >= endRow) return;
    const int rowCount = endRow - firstRow;
    const int bands = std::min<double>(pixels, static_cast<double>(area.w) * rowCount) < kPixelsWorthSplitting
                          ? 1
                          : std::min(jobs_.helpers() + 1, rowCount);
    auto drawBand = [&](int band) {
        // Each band owns whole rows, so every pixel still sees the triangles in order.
        int top = firstRow + rowCount * band / bands, bottom = firstRow + rowCount * (band + 1) / bands;
        SDL_Rect rows{area.x, top, area.w, bottom - top};
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            int a = indices[t], b = indices[t + 1], c = indices[t + 2];
            if (valid(a) && valid(b) && valid(c))
                DrawTriangle(texture, vertices[a], vertices[b], vertices[c], rows);
        }
    };
    RunBands(jobs_, bands, drawBand);
}

void SoftwareCanvas::DrawTriangle(const SDL_Surface* texture, const DeviceVertex& v0, const DeviceVertex& v1,
                                  const DeviceVertex& v2, const SDL_Rect& area) {
    SDL_Rect view = viewport();
    const DeviceVertex* v[3] = {&v0, &v1, &v2};
    int64_t X[3], Y[3];
    auto snap = [](float p, int offset) {
        return static_cast<int64_t>(
            std::lround(std::clamp(p + offset, -kFarPixels, kFarPixels) * kSubpixels));
    };
    for (int i = 0; i < 3; ++i) X[i] = snap(v[i]->x, view.x), Y[i] = snap(v[i]->y, view.y);
    int64_t area2 = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area2 == 0) return;
    if (area2 < 0) {  // wind every triangle one way, so that "inside" is where all edges are positive
        std::swap(v[1], v[2]), std::swap(X[1], X[2]), std::swap(Y[1], Y[2]);
        area2 = -area2;
    }
    int64_t top = std::max<int64_t>(area.y, FloorDiv(std::min({Y[0], Y[1], Y[2]}), kSubpixels));
    int64_t bottom =
        std::min<int64_t>(area.y + area.h - 1, FloorDiv(std::max({Y[0], Y[1], Y[2]}), kSubpixels));
    int64_t left = std::max<int64_t>(area.x, FloorDiv(std::min({X[0], X[1], X[2]}), kSubpixels));
    int64_t right =
        std::min<int64_t>(area.x + area.w - 1, FloorDiv(std::max({X[0], X[1], X[2]}), kSubpixels));
    if (top > bottom || left > right) return;

    // Edge k runs from vertex k to the next: E(x, y) = A x + B y + C is positive inside. A pixel
    // centre exactly on an edge belongs to one of the two triangles sharing it (the one whose
    // edge normal points right, or down when the edge is level), never to both.
    struct Edge {
        int64_t A, B, C;
        double inverseS;  // 1 / (A * kSubpixels), the column step's inverse
    } edges[3];
    for (int k = 0; k < 3; ++k) {
        int n = (k + 1) % 3;
        int64_t A = -(Y[n] - Y[k]), B = X[n] - X[k];
        bool owns = A > 0 || (A == 0 && B > 0);
        edges[k] = {A, B, -(A * X[k] + B * Y[k]) + (owns ? 0 : -1),
                    A != 0 ? 1.0 / static_cast<double>(A * kSubpixels) : 0.0};
    }

    // Texel coordinates and colours are planes over the triangle: a value and its steps.
    const float px[3] = {X[0] / 16.0f, X[1] / 16.0f, X[2] / 16.0f},
                py[3] = {Y[0] / 16.0f, Y[1] / 16.0f, Y[2] / 16.0f};
    const float det = static_cast<float>(area2) / (kSubpixels * kSubpixels);
    Attributes at0, ddx, ddy;
    auto plane = [&](float f0, float f1, float f2, float& value, float& dx, float& dy) {
        dx = ((f1 - f0) * (py[2] - py[0]) - (f2 - f0) * (py[1] - py[0])) / det;
        dy = ((f2 - f0) * (px[1] - px[0]) - (f1 - f0) * (px[2] - px[0])) / det;
        value = f0 - dx * px[0] - dy * py[0];  // at the target's origin
    };
    Sampler sampler;
    if (texture) {
        float w = static_cast<float>(texture->w), h = static_cast<float>(texture->h);
        plane(v[0]->u * w, v[1]->u * w, v[2]->u * w, at0.tu, ddx.tu, ddy.tu);
        plane(v[0]->v * h, v[1]->v * h, v[2]->v * h, at0.tv, ddx.tv, ddy.tv);
        sampler = {static_cast<const uint8_t*>(texture->pixels), texture->pitch, w - 1, h - 1};
    }
    const bool shaded = std::memcmp(&v[0]->r, &v[1]->r, 4) != 0 || std::memcmp(&v[0]->r, &v[2]->r, 4) != 0;
    const uint8_t* rgba0 = &v[0]->r;
    for (int i = 0; i < 4; ++i) {
        if (shaded)
            plane(rgba0[i], (&v[1]->r)[i], (&v[2]->r)[i], at0.c[i], ddx.c[i], ddy.c[i]);
        else
            at0.c[i] = rgba0[i], ddx.c[i] = ddy.c[i] = 0;
    }
    SpanFn span = texture ? (shaded        ? FillSpan<true, true>
                             : ddx.tv == 0 ? FillLevelSpan
                                           : FillSpan<true, false>)
                          : (shaded ? FillSpan<false, true> : FillSpan<false, false>);

    auto* pixels = static_cast<uint8_t*>(target_->pixels);
    for (int64_t row = top; row <= bottom; ++row) {
        int64_t lo = left, hi = right;
        const int64_t centreY = row * kSubpixels + kSubpixels / 2;
        for (const Edge& e : edges) {
            // Keep the columns where the edge's value is >= 0.
            int64_t S = e.A * kSubpixels, R = e.A * (kSubpixels / 2) + e.B * centreY + e.C;
            if (S > 0)
                lo = FirstInside(S, R, e.inverseS, lo, hi);
            else if (S < 0)
                hi = LastInside(S, R, e.inverseS, lo, hi);
            else if (R < 0)
                hi = lo - 1;
            if (lo > hi) break;
        }
        if (lo > hi) continue;
        Attributes at = at0;
        at.Step(ddy, static_cast<float>(row) + 0.5f);
        at.Step(ddx, static_cast<float>(lo) + 0.5f);
        span(pixels + row * target_->pitch + lo * 4, static_cast<int>(hi - lo + 1), sampler, at, ddx);
    }
}

}  // namespace engine
