#pragma once
// The small value types of drawing: a 2D affine transform, vertices and read-back pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2D Rotate(float degrees);
    // Translation, then rotation (degrees about z), then scale: the transform of a 2D object.
    static Affine2D TRS(Vector2 position, float degrees, Vector2 scale);

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // (this * o) applies o first.
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2D Inverse() const;
};

// A vertex of the draw list. Positions are in the draw list's current space; uv (0, 0) is the
// top-left corner of the texture image and (1, 1) its bottom-right corner.
struct Vertex {
    Vector2 position;
    Color color = Color::White();
    Vector2 uv;
};

// A vertex as a device draws it: pixels of the current target from the viewport's top-left
// corner, colour bytes and uv. The layout is the one SDL_RenderGeometryRaw reads with strides.
struct DeviceVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

// Pixels read back from a device: RGBA bytes, rows from the top, packed.
struct PixelBuffer {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;

    PixelBuffer() = default;
    PixelBuffer(int w, int h) : width(w), height(h), bytes(static_cast<size_t>(w) * h * 4, 0) {}
    bool empty() const { return bytes.empty(); }
    int pitch() const { return width * 4; }  // bytes from one row to the next
    uint8_t* At(int x, int y) { return bytes.data() + static_cast<std::ptrdiff_t>(y) * pitch() + x * 4; }
    const uint8_t* At(int x, int y) const {
        return bytes.data() + static_cast<std::ptrdiff_t>(y) * pitch() + x * 4;
    }
};

// A colour channel as a byte, clamped.
inline uint8_t ColorByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace engine
