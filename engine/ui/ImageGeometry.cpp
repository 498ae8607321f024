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

// The point where a ray from `from` (inside or on the edge of r) leaves the rectangle.
Vector2 RayExit(Rect r, Vector2 from, float angle) {
    Vector2 d{std::cos(angle), std::sin(angle)};
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - from.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - from.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - from.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - from.y) / d.y);
    return from + d * std::max(t, 0.0f);
}

Vector2 UVAt(Rect r, Rect uv, Vector2 p) {
    return {uv.x + (p.x - r.x) / r.width * uv.width, uv.y + (p.y - r.y) / r.height * uv.height};
}

// A sector turning from `start` (radians) by `sweep` (signed) about `hub`, cut by the rectangle.
void Sector(UIMesh& mesh, Rect r, Rect uv, Vector2 hub, float start, float sweep, Color color) {
    std::vector<std::pair<float, Vector2>> rim;  // (turn from start, point)
    rim.emplace_back(0.0f, RayExit(r, hub, start));
    const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    float dir = sweep < 0 ? -1.0f : 1.0f;
    for (Vector2 c : corners) {
        Vector2 v = c - hub;
        if (v.SqrMagnitude() < 1e-8f) continue;
        float turn = (std::atan2(v.y, v.x) - start) * dir;
        turn = std::fmod(turn, 2 * kPi);
        if (turn < 0) turn += 2 * kPi;
        if (turn > 1e-5f && turn < std::fabs(sweep) - 1e-5f) rim.emplace_back(turn, c);
    }
    rim.emplace_back(std::fabs(sweep), RayExit(r, hub, start + sweep));
    std::sort(rim.begin(), rim.end(), [](auto& a, auto& b) { return a.first < b.first; });
    uint32_t h = mesh.AddVertex(hub, UVAt(r, uv, hub), color);
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        uint32_t a = mesh.AddVertex(rim[i].second, UVAt(r, uv, rim[i].second), color);
        uint32_t b = mesh.AddVertex(rim[i + 1].second, UVAt(r, uv, rim[i + 1].second), color);
        mesh.AddTriangle(h, a, b);
    }
}

}  // namespace

void Filled(UIMesh& mesh, Rect r, Rect uv, FillMethod method, int origin, float amount, bool clockwise, Color color) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || r.width <= 0 || r.height <= 0) return;
    origin = std::clamp(origin, 0, method == FillMethod::Horizontal || method == FillMethod::Vertical ? 1 : 3);
    if (amount >= 1) {
        mesh.AddQuad(r, uv, color);
        return;
    }
    if (method == FillMethod::Horizontal) {
        float w = r.width * amount, uw = uv.width * amount;
        if (origin == 0)
            mesh.AddQuad({r.x, r.y, w, r.height}, {uv.x, uv.y, uw, uv.height}, color);
        else
            mesh.AddQuad({r.xMax() - w, r.y, w, r.height}, {uv.xMax() - uw, uv.y, uw, uv.height}, color);
        return;
    }
    if (method == FillMethod::Vertical) {
        float h = r.height * amount, uh = uv.height * amount;
        if (origin == 0)
            mesh.AddQuad({r.x, r.y, r.width, h}, {uv.x, uv.y, uv.width, uh}, color);
        else
            mesh.AddQuad({r.x, r.yMax() - h, r.width, h}, {uv.x, uv.yMax() - uh, uv.width, uh}, color);
        return;
    }
    const float deg = kDeg2Rad;
    Vector2 hub;
    float cwStart = 0, range = 0;
    Vector2 mid{r.x + r.width / 2, r.y + r.height / 2};
    if (method == FillMethod::Radial360) {
        const float starts[4] = {-90, 0, 90, 180};
        hub = mid;
        range = 360;
        cwStart = starts[origin];
        float start = cwStart * deg;
        Sector(mesh, r, uv, hub, start, (clockwise ? -1.0f : 1.0f) * range * amount * deg, color);
        return;
    }
    if (method == FillMethod::Radial180) {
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
    // Clockwise turns from the counter-clockwise end of the range; the other way from the other end.
    float start = clockwise ? cwStart : cwStart - range;
    Sector(mesh, r, uv, hub, start * deg, (clockwise ? -1.0f : 1.0f) * range * amount * deg, color);
}

}  // namespace engine::ImageGeometry
