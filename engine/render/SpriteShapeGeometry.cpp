/*
 * Turns a spline into a textured band and an optional filled interior. The spline is sampled into
 * a centre line, each sample gets a sideways offset, the samples are split where a texture tile
 * ends, and each neighbouring pair becomes one quad. The fill is triangulated from the same centre
 * line, so it reaches the middle of the band and the band's inner half overlaps it.
 */
#include "engine/render/SpriteShapeGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Triangulate.h"

namespace engine {
namespace {

// One cross-section of the band: its left edge is centre + offset, its right edge centre - offset.
struct Sample {
    Vector2 centre;
    Vector2 offset;  // from the centre to the band's left side
    float s = 0;     // arc length from the start
};

Vector2 Bezier(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// A quarter turn counter-clockwise with y up: (1, 0) becomes (0, 1).
Vector2 Left(Vector2 direction) { return {-direction.y, direction.x}; }

// The centre line with each sample's height.
void SampleCurve(const Spline& spline, int detail, std::vector<Vector2>& at, std::vector<float>& height) {
    const auto& pts = spline.points();
    size_t n = pts.size();
    // Needs at least one point, or the unsigned n - 1 wraps round; BuildShapeGeometry returns
    // early below two.
    size_t segments = spline.isOpenEnded() ? n - 1 : n;
    for (size_t i = 0; i < segments; ++i) {
        const SplinePoint& a = pts[i];
        const SplinePoint& b = pts[(i + 1) % n];
        bool straight = a.mode == ShapeTangentMode::Linear && b.mode == ShapeTangentMode::Linear;
        // Two Linear ends make a straight line, for which one piece is enough. The lower limit of
        // 1 keeps a detail of zero or less from dropping the segment.
        int pieces = straight ? 1 : std::max(1, detail);
        Vector2 p0 = a.position, p3 = b.position;
        // A Linear end puts its handle on the point itself; the segment still curves if the other
        // end is not Linear.
        Vector2 p1 = a.mode == ShapeTangentMode::Linear ? p0 : p0 + Vector2(a.rightTangent);
        Vector2 p2 = b.mode == ShapeTangentMode::Linear ? p3 : p3 + Vector2(b.leftTangent);
        // Stops short of t = 1, because that point is the next segment's first sample. A detail of
        // 4 gives t = 0, 0.25, 0.5 and 0.75.
        for (int k = 0; k < pieces; ++k) {
            float t = static_cast<float>(k) / pieces;
            at.push_back(Bezier(p0, p1, p2, p3, t));
            height.push_back(Mathf::Lerp(a.height, b.height, t));
        }
    }
    // The last point of an open spline starts no segment, so it is added here.
    if (spline.isOpenEnded()) {
        at.push_back(pts.back().position);
        height.push_back(pts.back().height);
    }
}

// Offsets with mitred corners (capped at twice the half width, so sharp turns do not spike).
std::vector<Sample> Rails(const std::vector<Vector2>& at, const std::vector<float>& height, bool closed) {
    size_t n = at.size();
    std::vector<Sample> out(n);
    float s = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) s += Vector2::Distance(at[i - 1], at[i]);
        bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        Vector2 in = hasPrev ? (at[i] - at[(i + n - 1) % n]).Normalized() : Vector2{};
        Vector2 outDir = hasNext ? (at[(i + 1) % n] - at[i]).Normalized() : Vector2{};
        // An open end has a neighbour on one side only and borrows that direction for the other,
        // which cuts the band square.
        if (in == Vector2{}) in = outDir;
        if (outDir == Vector2{}) outDir = in;
        Vector2 n0 = Left(in), n1 = Left(outDir);
        Vector2 mitre = (n0 + n1).Normalized();
        // When the line turns straight back, the two normals cancel and leave no mitre direction.
        if (mitre == Vector2{}) mitre = n1;
        float cosHalf = Vector2::Dot(mitre, n1);
        // Lengthening by 1 / cosHalf keeps the band's width through a corner. A right-angled turn
        // has cosHalf 0.707, so a height of 1 gives an offset of 0.707 instead of 0.5. From a turn
        // of 120 degrees on, the factor stays at 2.
        float scale = cosHalf > 0.5f ? 1 / cosHalf : 2.0f;
        out[i] = {at[i], mitre * (height[i] * 0.5f * scale), s};
    }
    return out;
}

// Adds samples where a tile ends, so that no quad spans two tiles.
std::vector<Sample> SplitAtTiles(const std::vector<Sample>& in, float tile) {
    if (tile <= 0 || in.empty()) return in;
    std::vector<Sample> out;
    out.push_back(in.front());
    for (size_t i = 1; i < in.size(); ++i) {
        const Sample& a = in[i - 1];
        const Sample& b = in[i];
        // Starts at the first tile end beyond a.s: with tile 2, a span from 1.5 to 6.5 is split at
        // 2, 4 and 6. The small margin avoids a sliver when b already lies on a tile end.
        for (float edge = (std::floor(a.s / tile) + 1) * tile; edge < b.s - 1e-5f; edge += tile) {
            float t = (edge - a.s) / (b.s - a.s);
            out.push_back({Vector2::Lerp(a.centre, b.centre, t), Vector2::Lerp(a.offset, b.offset, t), edge});
        }
        out.push_back(b);
    }
    return out;
}

void Encapsulate(ShapeGeometry& g, Vector2 p, bool& first) {
    // Seeds both corners from the first vertex; the zero defaults would otherwise pull the origin
    // into the box.
    if (first) g.min = g.max = p, first = false;
    g.min = {std::min(g.min.x, p.x), std::min(g.min.y, p.y)};
    g.max = {std::max(g.max.x, p.x), std::max(g.max.y, p.y)};
}

}  // namespace

ShapeGeometry BuildShapeGeometry(const Spline& spline, const ShapeBuildSettings& settings) {
    ShapeGeometry g;
    size_t n = spline.points().size();
    bool closed = !spline.isOpenEnded();
    if (n < 2) return g;
    std::vector<Vector2> at;
    std::vector<float> height;
    SampleCurve(spline, settings.splineDetail, at, height);
    g.centreLine = at;
    std::vector<Sample> rails = Rails(at, height, closed);
    if (closed) {  // the band comes back to its first sample
        Sample back = rails.front();
        // The closing sample has the first one's place and offset but the full arc length, so the
        // last quad continues the texture instead of running back to 0.
        back.s = rails.back().s + Vector2::Distance(rails.back().centre, back.centre);
        rails.push_back(back);
    }
    g.length = rails.back().s;
    rails = SplitAtTiles(rails, settings.tileLength);

    const Rect& uv = settings.edgeUv;
    bool tiled = settings.tileLength > 0;
    bool first = true;
    for (size_t i = 0; i + 1 < rails.size(); ++i) {
        const Sample& a = rails[i];
        const Sample& b = rails[i + 1];
        if (b.s - a.s <= 1e-6f && (a.centre - b.centre).SqrMagnitude() <= 1e-12f) continue;
        float u0 = 0, u1 = 0;
        if (tiled) {
            // The midpoint picks the tile, since the ends may lie on its borders. With tile 2, the
            // quad from 4 to 6 gets index 2 and u from 0 to 1; the clamp absorbs rounding.
            float tileIndex = std::floor((a.s + b.s) * 0.5f / settings.tileLength);
            u0 = std::clamp(a.s / settings.tileLength - tileIndex, 0.0f, 1.0f);
            u1 = std::clamp(b.s / settings.tileLength - tileIndex, 0.0f, 1.0f);
        }
        u0 = uv.x + u0 * uv.width;
        u1 = uv.x + u1 * uv.width;
        // Each quad has four vertices of its own, because u jumps from 1 back to 0 where two tiles
        // meet.
        int base = static_cast<int>(g.band.size());
        // Right side first (the art's bottom), then the left side (its top).
        g.band.push_back({a.centre - a.offset, Color::White(), {u0, uv.yMax()}});
        g.band.push_back({b.centre - b.offset, Color::White(), {u1, uv.yMax()}});
        g.band.push_back({b.centre + b.offset, Color::White(), {u1, uv.y}});
        g.band.push_back({a.centre + a.offset, Color::White(), {u0, uv.y}});
        for (int k : {0, 1, 2, 0, 2, 3}) g.bandIndices.push_back(base + k);
        for (int k = 0; k < 4; ++k) Encapsulate(g, g.band[static_cast<size_t>(base + k)].position, first);
    }

    if (closed && settings.fillInterior && g.centreLine.size() >= 3) {
        g.fillIndices = TriangulatePolygon(g.centreLine);
        Vector2 lo = g.centreLine.front(), hi = lo;
        for (Vector2 p : g.centreLine) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        const Rect& fu = settings.fillUv;
        // Vertices are added in centre line order, which is the order fillIndices refers to.
        for (Vector2 p : g.centreLine) {
            // A box with no width or height yields 0 instead of a division by zero.
            float tx = hi.x > lo.x ? (p.x - lo.x) / (hi.x - lo.x) : 0;
            float ty = hi.y > lo.y ? (p.y - lo.y) / (hi.y - lo.y) : 0;
            // Local y points up while uv starts at the top, hence 1 - ty.
            g.fill.push_back({p, Color::White(), {fu.x + tx * fu.width, fu.y + (1 - ty) * fu.height}});
            Encapsulate(g, p, first);
        }
    }
    return g;
}

}  // namespace engine
