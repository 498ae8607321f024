#include "engine/render/DrawList.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

void DrawList::PushTransform(const Affine2D& m) { transforms_.push_back(transform() * m); }

void DrawList::PopTransform() {
    if (!transforms_.empty()) transforms_.pop_back();
}

void DrawList::SetClipRect(std::optional<Rect> screenRect) { clip_ = screenRect; }

DrawList::Batch& DrawList::BatchFor(const Texture* texture) {
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip_)
        batches_.push_back({texture, clip_, indices_.size(), 0});
    return batches_.back();
}

void DrawList::Push(Vector2 p, Color c, Vector2 uv) {
    Vector2 s = transform().Apply(p);
    vertices_.push_back({s.x, s.y, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a), uv.x, uv.y});
}

void DrawList::AddTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (indices.empty()) return;
    Batch& b = BatchFor(texture);
    int base = static_cast<int>(vertices_.size());
    for (const Vertex& v : vertices) Push(v.position, v.color, v.uv);
    size_t first = indices_.size();
    for (int i : indices) indices_.push_back(base + i);
    b.indexCount += indices.size();
    if (texture) SplitLargeTriangles(b, first);
}

void DrawList::AddQuad(const Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], Color color) {
    Batch& b = BatchFor(texture);
    int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) Push(corners[i], color, uvs[i]);
    size_t first = indices_.size();
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    b.indexCount += 6;
    if (texture) SplitLargeTriangles(b, first);
}

// SDL's software renderer fills textured triangles with fixed-point texture stepping that
// overflows on big triangles (a large picture comes out sheared, with noise in one half), and it
// blits two triangles that share an edge and make an axis-aligned rectangle, which goes wrong
// for big and mirrored pictures. So every textured triangle with an edge longer than
// kMaxEdgePixels is cut at its edge midpoints until none is, and the cut pieces get vertices of
// their own, so that no two of them share an edge SDL could take for a rectangle: all of them
// are filled alike and meet without gaps. Interpolating position, colour and texture
// coordinates linearly keeps the picture.
void DrawList::SplitLargeTriangles(Batch& batch, size_t firstIndex) {
    auto tooLong = [this](int a, int b) {
        float dx = vertices_[a].x - vertices_[b].x, dy = vertices_[a].y - vertices_[b].y;
        return dx * dx + dy * dy > kMaxEdgePixels * kMaxEdgePixels;
    };
    auto isLarge = [&](int a, int b, int c) { return tooLong(a, b) || tooLong(b, c) || tooLong(c, a); };
    auto mix = [](const RawVertex& p, const RawVertex& q) {
        auto mid = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
        return RawVertex{(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f, mid(p.r, q.r), mid(p.g, q.g), mid(p.b, q.b),
                         mid(p.a, q.a), (p.u + q.u) * 0.5f, (p.v + q.v) * 0.5f};
    };
    std::vector<int> added(indices_.begin() + static_cast<std::ptrdiff_t>(firstIndex), indices_.end());
    indices_.resize(firstIndex);
    std::vector<std::array<RawVertex, 3>> pending;
    for (size_t t = 0; t + 2 < added.size(); t += 3) {
        int a = added[t], b = added[t + 1], c = added[t + 2];
        if (isLarge(a, b, c))
            pending.push_back({vertices_[a], vertices_[b], vertices_[c]});
        else
            indices_.insert(indices_.end(), {a, b, c});
    }
    while (!pending.empty()) {
        auto [p, q, r] = pending.back();
        pending.pop_back();
        int base = static_cast<int>(vertices_.size());
        vertices_.insert(vertices_.end(), {p, q, r});
        if (!isLarge(base, base + 1, base + 2)) {
            indices_.insert(indices_.end(), {base, base + 1, base + 2});
            continue;
        }
        vertices_.resize(static_cast<size_t>(base));
        RawVertex pq = mix(p, q), qr = mix(q, r), rp = mix(r, p);
        pending.push_back({p, pq, rp});
        pending.push_back({pq, q, qr});
        pending.push_back({rp, qr, r});
        pending.push_back({pq, qr, rp});
    }
    batch.indexCount = indices_.size() - batch.firstIndex;
}

void DrawList::AddRect(const Rect& r, Color color, const Texture* texture) { AddRectUV(r, {0, 0, 1, 1}, color, texture); }

void DrawList::AddRectUV(const Rect& r, const Rect& uv, Color color, const Texture* texture) {
    const Vector2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    const Vector2 uvs[4] = {{uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}, {uv.x, uv.y}};
    AddQuad(texture, corners, uvs, color);
}

void DrawList::AddSprite(const Sprite& sprite, const Affine2D& local, Color color, bool flipX, bool flipY) {
    Vector2 size = sprite.size();
    float left = -sprite.pivot().x * size.x, bottom = -sprite.pivot().y * size.y;
    float right = left + size.x, top = bottom + size.y;
    // Mirroring negates the corners about the pivot and keeps their uv (the winding flips,
    // which SDL does not cull).
    if (flipX) left = -left, right = -right;
    if (flipY) bottom = -bottom, top = -top;
    Rect uv = sprite.uvRect();
    const Vector2 corners[4] = {local.Apply({left, bottom}), local.Apply({right, bottom}), local.Apply({right, top}),
                                local.Apply({left, top})};
    const Vector2 uvs[4] = {{uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}, {uv.x, uv.y}};
    AddQuad(sprite.texture().get(), corners, uvs, color);
}

void DrawList::AddLine(Vector2 from, Vector2 to, float width, Color color) {
    Vector2 d = (to - from).Normalized();
    Vector2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    const Vector2 corners[4] = {from - n, to - n, to + n, from + n};
    const Vector2 uvs[4] = {};
    AddQuad(nullptr, corners, uvs, color);
}

int DrawList::Flush(RenderDevice& device) { return Flush(device, device.height()); }

int DrawList::Flush(RenderDevice& device, int targetHeight) {
    SDL_Renderer* r = device.renderer();
    float h = static_cast<float>(targetHeight);
    int hi = targetHeight;
    for (RawVertex& v : vertices_) v.y = h - v.y;
    int calls = 0;
    std::optional<Rect> lastClip;
    bool clipSet = false;
    for (const Batch& b : batches_) {
        if (b.indexCount == 0) continue;
        if (b.clip != lastClip || !clipSet) {
            if (b.clip) {
                SDL_Rect c{static_cast<int>(std::floor(b.clip->x)), hi - static_cast<int>(std::ceil(b.clip->yMax())),
                           static_cast<int>(std::ceil(b.clip->width)), static_cast<int>(std::ceil(b.clip->height))};
                SDL_RenderSetClipRect(r, &c);
            } else {
                SDL_RenderSetClipRect(r, nullptr);
            }
            lastClip = b.clip;
            clipSet = true;
        }
        SDL_Texture* tex = b.texture ? b.texture->Upload(device) : nullptr;
        if (b.texture && !tex) continue;
        const RawVertex* v = vertices_.data();
        SDL_RenderGeometryRaw(r, tex, &v->x, sizeof(RawVertex), reinterpret_cast<const SDL_Color*>(&v->r), sizeof(RawVertex),
                              &v->u, sizeof(RawVertex), static_cast<int>(vertices_.size()), indices_.data() + b.firstIndex,
                              static_cast<int>(b.indexCount), sizeof(int));
        ++calls;
    }
    if (clipSet && lastClip) SDL_RenderSetClipRect(r, nullptr);
    Clear();
    return calls;
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

}  // namespace engine
