/*
 * Adds a sprite to the draw list under its object's transform and reports the world box around it.
 * Draw and bounds both go through LocalToWorld2D, and both treat a missing sprite as nothing to
 * show.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void SpriteRenderer::Draw(RenderContext& ctx) {
    if (!sprite) return;
    Color tint = color * MaterialColor();
    Affine2D local = LocalToWorld2D(*transform());
    ctx.drawList.AddSprite(*sprite, local, tint, flipX, flipY);
    if (!material) return;
    float lerp = std::clamp(material->GetFloat("_TexLerp"), 0.0f, 1.0f);
    std::shared_ptr<Texture> incoming = material->GetTexture("_SubTex");
    if (lerp <= 0 || !incoming || incoming == sprite->texture()) return;
    // The incoming picture takes the sprite's rectangle and pivot; the material keeps its
    // texture alive until the frame is drawn.
    auto over = Sprite::Create(incoming, sprite->rect(), sprite->pivot(), sprite->pixelsPerUnit());
    // Added second so that it lies over the sprite. Only alpha is scaled by the fade: a tint alpha
    // of 0.8 at a fade of 0.25 gives 0.2.
    ctx.drawList.AddSprite(*over, local, Color{tint.r, tint.g, tint.b, tint.a * lerp}, flipX, flipY);
}

Bounds SpriteRenderer::bounds() const {
    Bounds b{transform()->position(), {}};
    if (!sprite) return b;
    Affine2D m = LocalToWorld2D(*transform());
    Bounds local = sprite->bounds();
    Vector3 lo = local.min(), hi = local.max();
    // The first corner replaces the starting box. Growing from the object's position instead would
    // include the pivot even where it lies outside the art.
    bool first = true;
    // All four corners are mapped, since under rotation any of them can be the extreme one.
    for (Vector2 corner :
         {Vector2{lo.x, lo.y}, Vector2{hi.x, lo.y}, Vector2{hi.x, hi.y}, Vector2{lo.x, hi.y}}) {
        Vector2 w = m.Apply(corner);
        if (first)
            b = {Vector3(w.x, w.y, b.center.z), {}}, first = false;
        else
            b.Encapsulate({w.x, w.y, b.center.z});
    }
    return b;
}

RADISH_COMPONENT(SpriteRenderer, Renderer) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

}  // namespace engine
