/*
 * Ties a renderer's enabled state to the render system's list, and supplies its sorting rank, tint
 * and world placement.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"

namespace engine {

Affine2D LocalToWorld2D(const Transform& t) {
    Vector3 s = t.localScale();
    Affine2D local = Affine2D::TRS(t.localPosition(), t.localEulerAngles().z, {s.x, s.y});
    // Recursion applies the parents after the local transform: a child at x = 1 under a root at x
    // = 10 with scale 2 lands at 12.
    return t.parent() ? LocalToWorld2D(*t.parent()) * local : local;
}

int Renderer::sortingLayerRank() const { return SortingLayers::Rank(sortingLayerName); }

Color Renderer::MaterialColor() const { return material ? material->color : Color::White(); }

void Renderer::OnEnable() { World::Current().System<RenderSystem>().AddRenderer(this); }

void Renderer::OnDisable() {
    // Looks the system up without requiring it, as the world may have none.
    if (auto* rs = World::Current().FindSystem<RenderSystem>()) rs->RemoveRenderer(this);
}

RADISH_COMPONENT(Renderer, Component) {
    t.Field("sortingLayerName", &Renderer::sortingLayerName)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("material", &Renderer::material);
}

}  // namespace engine
