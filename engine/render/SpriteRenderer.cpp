#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void SpriteRenderer::Draw(RenderContext& ctx) {
    if (!sprite) return;
    ctx.drawList.AddSprite(*sprite, LocalToWorld2D(*transform()), color * MaterialColor(), flipX, flipY);
}

Bounds SpriteRenderer::bounds() const {
    Bounds b{transform()->position(), {}};
    if (!sprite) return b;
    Affine2D m = LocalToWorld2D(*transform());
    Bounds local = sprite->bounds();
    Vector3 lo = local.min(), hi = local.max();
    bool first = true;
    for (Vector2 corner : {Vector2{lo.x, lo.y}, Vector2{hi.x, lo.y}, Vector2{hi.x, hi.y}, Vector2{lo.x, hi.y}}) {
        Vector2 w = m.Apply(corner);
        if (first) b = {Vector3(w.x, w.y, b.center.z), {}}, first = false;
        else b.Encapsulate({w.x, w.y, b.center.z});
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
