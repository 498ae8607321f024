/*
 * Gathers triangles in submission order and hands them to the device in merged draws. The Add
 * methods open or extend a batch, append vertices already moved to screen pixels, then append
 * indices and raise the batch's count. Flush turns y over, applies clips, draws and empties the
 * geometry. The transform stack and the clip outlive a flush, so callers balance their pushes and
 * reset the clip themselves.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

// An entry holds the whole product so far, so transform() reads one element and a pop needs no
// inverse.
void DrawList::PushTransform(const Affine2D& m) { transforms_.push_back(transform() * m); }

void DrawList::PopTransform() {
    if (!transforms_.empty()) transforms_.pop_back();
}

void DrawList::SetClipRect(std::optional<Rect> screenRect) { clip_ = screenRect; }

DrawList::Batch& DrawList::BatchFor(const Texture* texture) {
    // Only the last batch is compared: textures A, B, A make three batches, which keeps the
    // painting order. A new batch starts at the current end of indices_, so this has to run before
    // the caller's indices are appended.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip_)
        batches_.push_back({texture, clip_, indices_.size(), 0});
    return batches_.back();
}

void DrawList::Push(Vector2 p, Color c, Vector2 uv) {
    // The transform is applied at submission, so shapes from different spaces can share a batch
    // and later pushes or pops leave them alone.
    Vector2 s = transform().Apply(p);
    vertices_.push_back(
        {s.x, s.y, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a), uv.x, uv.y});
}

void DrawList::AddTriangles(const Texture* texture, std::span<const Vertex> vertices,
                            std::span<const int> indices) {
    if (indices.empty()) return;
    Batch& b = BatchFor(texture);
    // Taken before the pushes: the caller's indices count from 0, so with 8 vertices stored its
    // index 2 becomes 10.
    int base = static_cast<int>(vertices_.size());
    for (const Vertex& v : vertices) Push(v.position, v.color, v.uv);
    for (int i : indices) indices_.push_back(base + i);
    b.indexCount += indices.size();
}

void DrawList::AddQuad(const Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], Color color) {
    Batch& b = BatchFor(texture);
    int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) Push(corners[i], color, uvs[i]);
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    b.indexCount += 6;
}

void DrawList::AddRect(const Rect& r, Color color, const Texture* texture) {
    AddRectUV(r, {0, 0, 1, 1}, color, texture);
}

void DrawList::AddRectUV(const Rect& r, const Rect& uv, Color color, const Texture* texture) {
    const Vector2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    // Corners start at the bottom but uv runs from the top, so the bottom corners take yMax.
    const Vector2 uvs[4] = {{uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}, {uv.x, uv.y}};
    AddQuad(texture, corners, uvs, color);
}

void DrawList::AddSprite(const Sprite& sprite, const Affine2D& local, Color color, bool flipX, bool flipY) {
    Vector2 size = sprite.size();
    // The pivot is a fraction of the size: 100 by 40 with pivot (0.5, 0) spans x -50 to 50 and y 0
    // to 40.
    float left = -sprite.pivot().x * size.x, bottom = -sprite.pivot().y * size.y;
    float right = left + size.x, top = bottom + size.y;
    // Mirroring negates the corners about the pivot and keeps their uv (the winding flips,
    // which no device culls).
    if (flipX) left = -left, right = -right;
    if (flipY) bottom = -bottom, top = -top;
    Rect uv = sprite.uvRect();
    const Vector2 corners[4] = {local.Apply({left, bottom}), local.Apply({right, bottom}),
                                local.Apply({right, top}), local.Apply({left, top})};
    const Vector2 uvs[4] = {{uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}, {uv.x, uv.y}};
    AddQuad(sprite.texture().get(), corners, uvs, color);
}

void DrawList::AddLine(Vector2 from, Vector2 to, float width, Color color) {
    Vector2 d = (to - from).Normalized();
    // Half the width, at right angles to the line: (0,0) to (10,0) with width 4 gives n = (0,2),
    // so the quad spans y -2 to 2.
    Vector2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    const Vector2 corners[4] = {from - n, to - n, to + n, from + n};
    const Vector2 uvs[4] = {};
    AddQuad(nullptr, corners, uvs, color);
}

int DrawList::Flush(RenderDevice& device) { return Flush(device, device.height()); }

int DrawList::Flush(RenderDevice& device, int targetHeight) {
    float h = static_cast<float>(targetHeight);
    // Flips in place, so it may run only once per submission; the Clear at the end sees to that.
    // At height 600, y 10 becomes 590.
    for (DeviceVertex& v : vertices_) v.y = h - v.y;
    // Art still to rasterise (shown for the first time: a costume, a stage's parts) starts on
    // the picture decoder's helpers all at once; the draws below take each as it comes.
    for (const Batch& b : batches_)
        if (b.texture && b.indexCount) b.texture->DecodeAhead();
    int calls = 0;
    std::optional<Rect> lastClip;
    bool clipSet = false;
    for (const Batch& b : batches_) {
        if (b.indexCount == 0) continue;
        // clipSet forces a SetClip on the first drawn batch even when it has no clip, so one left
        // on the device does not carry over.
        if (b.clip != lastClip || !clipSet) {
            std::optional<SDL_Rect> clip;
            // SDL measures from the top: a clip with y 10 and height 40 on a 600 pixel target
            // starts at 550.
            if (b.clip)
                clip = SDL_Rect{static_cast<int>(std::floor(b.clip->x)),
                                targetHeight - static_cast<int>(std::ceil(b.clip->yMax())),
                                static_cast<int>(std::ceil(b.clip->width)),
                                static_cast<int>(std::ceil(b.clip->height))};
            device.SetClip(clip);
            lastClip = b.clip;
            clipSet = true;
        }
        // Indices are absolute, so each draw gets the whole vertex array and only its own slice of
        // indices.
        device.DrawTriangles(b.texture, vertices_,
                             std::span<const int>(indices_).subspan(b.firstIndex, b.indexCount));
        ++calls;
    }
    if (clipSet && lastClip) device.SetClip(std::nullopt);
    Clear();
    return calls;
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

}  // namespace engine
