#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ImageGeometry {

Rect PreserveAspect(Rect r, Vector2 art, Vector2 pivot) {
    if (art.x <= 0 || art.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float artRatio = art.x / art.y;
    float rectRatio = r.width / r.height;
    if (artRatio > rectRatio) {
        float h = r.width / artRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * artRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Sliced(UIMesh& mesh, Rect r, Rect uv, Borders b, Borders ub, bool fillCenter, Color color) {
    float sx = b.left + b.right, sy = b.bottom + b.top;
    if (sx > r.width && sx > 0) {
        b.left *= r.width / sx;
        b.right *= r.width / sx;
    }
    if (sy > r.height && sy > 0) {
        b.bottom *= r.height / sy;
        b.top *= r.height / sy;
    }
    const float xs[4] = {r.x, r.x + b.left, r.xMax() - b.right, r.xMax()};
    const float ys[4] = {r.y, r.y + b.bottom, r.yMax() - b.top, r.yMax()};
    const float us[4] = {uv.x, uv.x + ub.left, uv.xMax() - ub.right, uv.xMax()};
    const float vs[4] = {uv.y, uv.y + ub.bottom, uv.yMax() - ub.top, uv.yMax()};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            mesh.AddQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                         {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color);
        }
}

namespace {

// Keeps the points p with Dot(normal, p) >= offset.
struct HalfPlane {
    Vector2 normal;
    float offset;
};

// A convex part of the filled region: the points kept by all its half-planes (at most two here).
struct ConvexPart {
    HalfPlane sides[2];
    int count = 0;
    void Add(Vector2 normal, Vector2 through) { sides[count++] = {normal, Vector2::Dot(normal, through)}; }
};

UIVertex Mix(const UIVertex& a, const UIVertex& b, float t) {
    return {Vector2::Lerp(a.position, b.position, t), Vector2::Lerp(a.uv, b.uv, t),
            Color::Lerp(a.color, b.color, t)};
}

// One step of Sutherland-Hodgman: the convex polygon cut by a half-plane. Texture coordinates
// and colours are interpolated along the cut edges, which keeps the picture where it was.
void CutBy(std::vector<UIVertex>& polygon, const HalfPlane& h, std::vector<UIVertex>& scratch) {
    scratch.clear();
    for (size_t i = 0; i < polygon.size(); ++i) {
        const UIVertex& a = polygon[i];
        const UIVertex& b = polygon[(i + 1) % polygon.size()];
        float da = Vector2::Dot(h.normal, a.position) - h.offset;
        float db = Vector2::Dot(h.normal, b.position) - h.offset;
        if (da >= 0) scratch.push_back(a);
        if ((da > 0 && db < 0) || (da < 0 && db > 0)) scratch.push_back(Mix(a, b, da / (da - db)));
    }
    polygon.swap(scratch);
}

float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// The convex polygon as a fan of triangles, leaving out the flat ones that cuts through
// corners and along edges leave, which some rasterisers would take for something.
void AddFan(UIMesh& mesh, const std::vector<UIVertex>& polygon) {
    auto add = [&](const UIVertex& v) { return mesh.AddVertex(v.position, v.uv, v.color); };
    for (size_t i = 2; i < polygon.size(); ++i) {
        const UIVertex &a = polygon[0], &b = polygon[i - 1], &c = polygon[i];
        if (std::fabs(Cross(a.position, b.position, c.position)) < 1e-6f) continue;
        mesh.AddTriangle(add(a), add(b), add(c));
    }
}

// The wedge turning counter-clockwise from `from` by `sweep` radians about `hub`, in convex
// parts of at most a quarter turn each.
std::vector<ConvexPart> Wedge(Vector2 hub, float from, float sweep) {
    std::vector<ConvexPart> parts;
    int n = std::max(1, static_cast<int>(std::ceil(sweep / (kPi / 2) - 1e-4f)));
    for (int i = 0; i < n; ++i) {
        float a0 = from + sweep * i / n, a1 = from + sweep * (i + 1) / n;
        Vector2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        ConvexPart part;
        part.Add({-d0.y, d0.x}, hub);  // to the left of the first ray
        part.Add({d1.y, -d1.x}, hub);  // to the right of the last one
        parts.push_back(part);
    }
    return parts;
}

// The filled region of `r` for 0 < amount < 1, as convex parts.
std::vector<ConvexPart> FilledRegion(Rect r, FillMethod method, int origin, float amount, bool clockwise) {
    Vector2 mid{r.x + r.width / 2, r.y + r.height / 2};
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        bool across = method == FillMethod::Horizontal;
        Vector2 axis = across ? Vector2{1, 0} : Vector2{0, 1};
        float length = (across ? r.width : r.height) * amount;
        ConvexPart part;
        if (origin == 0)
            part.Add(-axis, Vector2{r.x, r.y} + axis * length);
        else
            part.Add(axis, Vector2{r.xMax(), r.yMax()} - axis * length);
        return {part};
    }
    Vector2 hub;
    float cwStart = 0, range = 0;
    if (method == FillMethod::Radial360) {
        const float starts[4] = {-90, 0, 90, 180};
        hub = mid;
        range = 360;
        cwStart = starts[origin];
    } else if (method == FillMethod::Radial180) {
        const Vector2 hubs[4] = {{mid.x, r.y}, {r.x, mid.y}, {mid.x, r.yMax()}, {r.xMax(), mid.y}};
        const float starts[4] = {180, 90, 0, -90};
        hub = hubs[origin];
        range = 180;
        cwStart = starts[origin];
    } else {
        const Vector2 hubs[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
        const float starts[4] = {90, 0, -90, 180};
        hub = hubs[origin];
        range = 90;
        cwStart = starts[origin];
    }
    // A whole turn starts at the origin either way; a half or quarter turn runs clockwise from
    // the counter-clockwise end of its range and the other way from the other end.
    float start = clockwise || range == 360 ? cwStart : cwStart - range;
    float sweep = range * amount;
    // As a counter-clockwise turn: a clockwise one ends where it would start.
    float from = clockwise ? start - sweep : start;
    return Wedge(hub, from * kDeg2Rad, sweep * kDeg2Rad);
}

}  // namespace

void Filled(UIMesh& mesh, const UIMesh& picture, Rect r, FillMethod method, int origin, float amount,
            bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || r.width <= 0 || r.height <= 0) return;
    origin =
        std::clamp(origin, 0, method == FillMethod::Horizontal || method == FillMethod::Vertical ? 1 : 3);
    if (amount >= 1) {
        uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), picture.vertices.begin(), picture.vertices.end());
        for (uint32_t i : picture.indices) mesh.indices.push_back(base + i);
        return;
    }
    std::vector<UIVertex> polygon, scratch;
    for (const ConvexPart& part : FilledRegion(r, method, origin, amount, clockwise))
        for (size_t t = 0; t + 2 < picture.indices.size(); t += 3) {
            polygon.assign({picture.vertices[picture.indices[t]], picture.vertices[picture.indices[t + 1]],
                            picture.vertices[picture.indices[t + 2]]});
            for (int i = 0; i < part.count && polygon.size() >= 3; ++i)
                CutBy(polygon, part.sides[i], scratch);
            AddFan(mesh, polygon);
        }
}

}  // namespace engine::ImageGeometry
