/*
 * Turns a list of points into coloured quads for the draw list, and measures the box around the
 * same points. Draw and bounds pick their matrix by the same rule, so a change to how
 * useWorldSpace is read belongs in both. Neither changes the stored positions, so they may be
 * edited between draws.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// An index outside the list is ignored, so this never grows it; GetPosition throws for the same
// index.
void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && static_cast<size_t>(index) < positions.size())
        positions[static_cast<size_t>(index)] = p;
}

void LineRenderer::Draw(RenderContext& ctx) {
    if (positions.size() < 2) return;
    Affine2D m = useWorldSpace ? Affine2D::Identity() : LocalToWorld2D(*transform());
    std::vector<Vector2> pts;
    for (auto& p : positions) pts.push_back(m.Apply(p));
    // Closing the line repeats the first point, so three positions give four points and three
    // ordinary segments.
    if (loop) pts.push_back(pts.front());
    // One quad per segment, each end widened along the segment's normal.
    std::vector<Vertex> v;
    std::vector<int> idx;
    Color tint = MaterialColor();
    // The number of segments, at least 1 after the early return, so the divisions below are never
    // by zero.
    float n = static_cast<float>(pts.size() - 1);
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Vector2 d = (pts[i + 1] - pts[i]).Normalized();
        Vector2 normal{-d.y, d.x};
        // Width and colour advance by point index, not by distance: of four segments the second
        // runs from 0.25 to 0.5 whatever its length.
        float t0 = i / n, t1 = (i + 1) / n;
        float w0 = Mathf::Lerp(startWidth, endWidth, t0) / 2, w1 = Mathf::Lerp(startWidth, endWidth, t1) / 2;
        Color c0 = Color::Lerp(startColor, endColor, t0) * tint,
              c1 = Color::Lerp(startColor, endColor, t1) * tint;
        // Taken before the four corners are added, so that the indices point at this segment's own
        // corners.
        int base = static_cast<int>(v.size());
        v.push_back({pts[i] - normal * w0, c0, {}});
        v.push_back({pts[i + 1] - normal * w1, c1, {}});
        v.push_back({pts[i + 1] + normal * w1, c1, {}});
        v.push_back({pts[i] + normal * w0, c0, {}});
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    ctx.drawList.AddTriangles(nullptr, v, idx);
}

Bounds LineRenderer::bounds() const {
    Bounds b{transform()->position(), {}};
    Affine2D m = useWorldSpace ? Affine2D::Identity() : LocalToWorld2D(*transform());
    // The first point replaces the starting box, so the object's own position counts only when
    // there are no points.
    for (size_t i = 0; i < positions.size(); ++i) {
        Vector2 p = m.Apply(positions[i]);
        if (i == 0)
            b = {Vector3(p), {}};
        else
            b.Encapsulate(p);
    }
    return b;
}

RADISH_COMPONENT(LineRenderer, Renderer) {
    t.Field("positions", &LineRenderer::positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop);
}

}  // namespace engine
