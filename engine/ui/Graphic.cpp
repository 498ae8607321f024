/*
 * Supplies what drawn UI elements share: finding the canvas, fading the tint, letting filters
 * refuse a ray, and turning a local mesh into draw-list triangles. Draw asks the virtual
 * PopulateMesh for vertices that already carry `color`, then multiplies them by DrawTint, so a
 * subclass can change its shape by overriding the mesh alone. SetTintColor and the cross fades
 * share one tint and one routine; the latest call stops the running fade and takes over.
 */
#include "engine/ui/Graphic.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UIDrawContext.h"
#ifdef RADISH_UI_HAS_RENDER
#include "engine/render/DrawList.h"
#endif

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Graphic::SetTintColor(Color c) {
    // A fade left running would overwrite the new tint on its next step.
    fade_.Stop();
    tint_ = c;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    fade_.Stop();
    Color start = tint_;
    // A channel left out gets its starting value as its target, so the lerp leaves it unchanged.
    // CrossFadeAlpha relies on this to move alpha alone.
    if (!useRGB) target.r = start.r, target.g = start.g, target.b = start.b;
    if (!useAlpha) target.a = start.a;
    // Leaving here for a duration of 0 also keeps the division by duration below valid.
    if (duration <= 0 || !gameObject()->activeInHierarchy()) {
        tint_ = target;
        return;
    }
    // Like a coroutine, the first step runs at once with this frame's time.
    float elapsed = 0;
    // The lambda owns `elapsed`, so it keeps its value between steps. With a duration of 1 and
    // frames of 0.25 s, t runs 0.25, 0.5, 0.75, 1, and the fourth step lands on the target and
    // ends the routine.
    fade_ = StartRoutine([this, start, target, duration, ignoreTimeScale, elapsed]() mutable {
        elapsed += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        float t = Mathf::Clamp01(elapsed / duration);
        tint_ = Color::Lerp(start, target, t);
        return t >= 1 ? RoutineWait::Done : RoutineWait::NextFrame;
    });
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = tint_;
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true, false);
}

bool Graphic::Raycast(Vector2 screenPoint) {
    if (!isActiveAndEnabled()) return false;
    bool ignoreGroups = false;
    for (Transform* t = transform(); t; t = t->parent()) {
        bool stopAbove = false;
        for (auto& c : t->gameObject()->components()) {
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get());
            if (!filter || !c->enabled()) continue;
            if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
                // Once a group has set ignoreParentGroups, groups met later in the walk have no
                // say, but other kinds of filter are still asked.
                if (ignoreGroups) continue;
                if (!filter->IsRaycastLocationValid(screenPoint)) return false;
                if (group->ignoreParentGroups) ignoreGroups = true;
            } else if (!filter->IsRaycastLocationValid(screenPoint)) {
                return false;
            }
        }
        // Checked after the component loop, so filters on the overriding canvas's own object still
        // count and only those above it are cut off.
        if (auto* cv = t->gameObject()->GetComponent<Canvas>(); cv && cv->enabled() && cv->overrideSorting)
            stopAbove = true;
        if (stopAbove) break;
    }
    return true;
}

void Graphic::PopulateMesh(UIMesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    mesh.AddQuad(rt->rect(), {0, 0, 1, 1}, color);
}

Color Graphic::DrawTint(float groupAlpha) const {
    // `color` is left out because the vertices already hold it; multiplying it in here would apply
    // it twice.
    Color c = tint_;
    if (material) c = c * material->color;
    c.a *= groupAlpha;
    return c;
}

void Graphic::Draw([[maybe_unused]] UIDrawContext& ctx) {
#ifdef RADISH_UI_HAS_RENDER
    UIMesh mesh;
    PopulateMesh(mesh);
    if (mesh.indices.empty()) return;
    Color tint = DrawTint(ctx.alpha);
    std::vector<Vertex> verts;
    verts.reserve(mesh.vertices.size());
    for (const UIVertex& v : mesh.vertices) {
        Vector3 p = transform()->TransformPoint({v.position.x, v.position.y, 0});
        verts.push_back(
            {{p.x, p.y}, v.color * tint, {v.uv.x, 1 - v.uv.y}});  // the draw list's uv is top-down
    }
    std::vector<int> idx(mesh.indices.begin(), mesh.indices.end());
    // The effect copies are submitted before the graphic's own triangles, so that the graphic lies
    // over them.
    for (Shadow* effect : Shadow::On(*gameObject()))
        for (Vector2 d : effect->Offsets()) {
            // The offset is in the graphic's local units, like the mesh.
            Vector3 o = transform()->TransformPoint({d.x, d.y, 0}) - transform()->TransformPoint({0, 0, 0});
            // Each copy starts from the unshifted vertices, so offsets and colours of several
            // effects don't add up.
            std::vector<Vertex> copy = verts;
            for (Vertex& v : copy) {
                v.position += Vector2{o.x, o.y};
                v.color = effect->CopyColor(v.color);
            }
            ctx.drawList.AddTriangles(mainTexture(), copy, idx);
        }
    ctx.drawList.AddTriangles(mainTexture(), verts, idx);
#endif
}

// Resets to the "not drawn" value, so a disabled graphic doesn't keep its place from an earlier
// layout pass.
void Graphic::OnDisable() { depth_ = -1; }

RADISH_COMPONENT(Graphic, Component) {
    t.Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("material", &Graphic::material);
}

}  // namespace engine
