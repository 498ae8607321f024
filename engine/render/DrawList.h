#pragma once
// A 2D batch of textured, coloured triangles, flushed to a render device in submission order.
// Consecutive submissions with the same texture and clip become one device draw call.
//
// Space: the draw list's current transform maps the caller's coordinates to screen pixels
// (origin bottom-left, y up). World renderers push their camera's world-to-screen transform;
// UI code pushes its canvas transform; the identity draws straight in screen pixels.
//
//   DrawList& dl = context.drawList;
//   dl.AddRect({10, 10, 100, 40}, Color::FromBytes(0xFF, 0x8A, 0x5B));
//   dl.PushTransform(camera->WorldToScreenMatrix());
//   dl.AddSprite(*sprite, transform->LocalToWorld2D(), Color::White());
//   dl.PopTransform();
//
// Textures passed in must stay alive until the next Flush (the frame's end).
#include <optional>
#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

class RenderDevice;
class Texture;
class Sprite;

class DrawList {
public:
    // Transforms: each push multiplies onto the current one (the pushed one applies first).
    void PushTransform(const Affine2D& m);
    void PopTransform();
    const Affine2D& transform() const { return transforms_.empty() ? identity_ : transforms_.back(); }

    // A clip rectangle in screen pixels (bottom-left origin) for what follows; nullopt clears.
    void SetClipRect(std::optional<Rect> screenRect);
    std::optional<Rect> clipRect() const { return clip_; }

    // Triangles by index into `vertices`; texture may be null for flat colour.
    void AddTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // A quad with corners in order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], Color color);
    // An axis-aligned rectangle (in the current space) with the whole texture, or flat colour.
    void AddRect(const Rect& r, Color color, const Texture* texture = nullptr);
    // The part `uv` (x, y, width, height in uv units, top-left origin) of a texture on a rectangle.
    void AddRectUV(const Rect& r, const Rect& uv, Color color, const Texture* texture);
    // A sprite in its own units (pivot at the origin), placed by `local` and then the current transform.
    void AddSprite(const Sprite& sprite, const Affine2D& local, Color color, bool flipX = false,
                   bool flipY = false);
    // A straight line of the given width in the current space's units.
    void AddLine(Vector2 from, Vector2 to, float width, Color color);

    // Draws everything submitted, then empties the list. Returns the number of device draw calls.
    int Flush(RenderDevice& device);
    // The same onto the device's current render target, `targetHeight` pixels tall.
    int Flush(RenderDevice& device, int targetHeight);
    void Clear();

    size_t vertexCount() const { return vertices_.size(); }
    size_t batchCount() const { return batches_.size(); }

private:
    struct Batch {
        const Texture* texture = nullptr;
        std::optional<Rect> clip;
        size_t firstIndex = 0, indexCount = 0;
    };
    Batch& BatchFor(const Texture* texture);
    void Push(Vector2 p, Color c, Vector2 uv);

    std::vector<Affine2D> transforms_;
    Affine2D identity_;
    std::optional<Rect> clip_;
    // Stored as device vertices in bottom-left pixels; flipped at Flush.
    std::vector<DeviceVertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
};

}  // namespace engine
