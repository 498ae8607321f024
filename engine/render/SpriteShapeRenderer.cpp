/*
 * Draws the triangles held by the SpriteShapeController on the same object, fill first and band
 * over it, and reports their world box. Both Draw and bounds ask the controller for its geometry,
 * so either may trigger a rebuild. Without a controller nothing is drawn.
 */
#include "engine/render/SpriteShapeRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteShapeController.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The vertices belong to the controller's cache, so the tint is applied to a copy; tinting them in
// place would compound on every draw. The caller passes one scratch vector to both calls to reuse
// its memory.
void DrawTinted(DrawList& dl, const Texture* texture, const std::vector<Vertex>& vertices,
                const std::vector<int>& indices, Color tint, std::vector<Vertex>& scratch) {
    if (indices.empty()) return;
    scratch.assign(vertices.begin(), vertices.end());
    for (Vertex& v : scratch) v.color = v.color * tint;
    dl.AddTriangles(texture, scratch, indices);
}

}  // namespace

// Looked up on each call, so the two components can be added in either order.
SpriteShapeController* SpriteShapeRenderer::Controller() const {
    return GetComponent<SpriteShapeController>();
}

void SpriteShapeRenderer::Draw(RenderContext& ctx) {
    const SpriteShapeController* shape = Controller();
    if (!shape) return;
    const ShapeGeometry& g = shape->geometry();
    Color tint = MaterialColor();
    std::vector<Vertex> scratch;
    // The geometry is in local space. The push must be matched by the pop below, or later drawing
    // would inherit this transform.
    ctx.drawList.PushTransform(LocalToWorld2D(*transform()));
    DrawTinted(ctx.drawList, shape->fillSprite ? shape->fillSprite->texture().get() : nullptr, g.fill,
               g.fillIndices, fillColor * tint, scratch);
    DrawTinted(ctx.drawList, shape->edgeSprite ? shape->edgeSprite->texture().get() : nullptr, g.band,
               g.bandIndices, color * tint, scratch);
    ctx.drawList.PopTransform();
}

Bounds SpriteShapeRenderer::bounds() const {
    Vector3 at = transform()->position();
    const SpriteShapeController* shape = Controller();
    // With no band the box shrinks to the object's position.
    if (!shape || shape->geometry().band.empty()) return {at, {}};
    const ShapeGeometry& g = shape->geometry();
    Affine2D m = LocalToWorld2D(*transform());
    Bounds b{};
    bool first = true;
    // This is the box around the transformed local box, so a rotated shape may get one larger than
    // its outline needs.
    for (Vector2 corner : {g.min, Vector2{g.max.x, g.min.y}, g.max, Vector2{g.min.x, g.max.y}}) {
        Vector2 w = m.Apply(corner);
        if (first)
            b = {Vector3(w.x, w.y, at.z), {}}, first = false;
        else
            b.Encapsulate({w.x, w.y, at.z});
    }
    return b;
}

RADISH_COMPONENT(SpriteShapeRenderer, Renderer) {
    t.Field("color", &SpriteShapeRenderer::color).Field("fillColor", &SpriteShapeRenderer::fillColor);
}

}  // namespace engine
