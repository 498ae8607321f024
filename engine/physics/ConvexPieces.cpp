/*
 * Cuts a polygon into convex pieces in stages that each rely on the one before. ConvexPieces
 * cleans the outline and turns it counter-clockwise, since the later tests read a positive cross
 * product as a left turn. A convex outline is returned whole or cut into a fan; another is cut
 * into triangles, which are then joined in pairs while the result stays convex and small enough.
 */
#include "engine/physics/ConvexPieces.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Twice the signed area of the triangle o, a, b: positive when b lies left of the line from o to
// a.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Removes repeated points and points on the line between their neighbours.
void Simplify(std::vector<Vector2>& p) {
    constexpr float kWeld = 1e-5f;
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            Vector2 prev = p[(i + p.size() - 1) % p.size()], cur = p[i], next = p[(i + 1) % p.size()];
            // Cross divided by this length is the distance of cur from the line prev-next; the
            // floor avoids dividing by zero when those two coincide.
            float len = std::max((next - prev).Magnitude(), 1e-12f);
            if ((cur - prev).SqrMagnitude() < kWeld * kWeld ||
                std::fabs(Cross(prev, cur, next)) / len < kWeld) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
                // At i = 0 this wraps around, and the loop's ++i brings it back to 0, so the point
                // that moved into the gap is tested too.
                --i;
            }
        }
    }
    if (p.size() < 3) p.clear();
}

// Needs a strict left turn at every corner, so a straight corner fails as well.
bool IsConvex(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
    return true;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<std::vector<Vector2>> Triangulate(std::vector<Vector2> p) {
    std::vector<std::vector<Vector2>> out;
    size_t guard = p.size() * p.size() + 8;
    while (p.size() > 3 && guard-- > 0) {
        size_t n = p.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            Vector2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;  // reflex
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                // InTriangle counts the border as inside, so another point equal to a corner would
                // otherwise block this ear.
                if (p[j] == a || p[j] == b || p[j] == c) continue;
                if (InTriangle(p[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: keep what was found
    }
    if (p.size() == 3 && Cross(p[0], p[1], p[2]) > 0) out.push_back(p);
    return out;
}

// Joins two counter-clockwise convex pieces sharing the edge (u, v) when the result stays convex.
bool TryMerge(const std::vector<Vector2>& x, const std::vector<Vector2>& y, int maxVertices,
              std::vector<Vector2>& out) {
    // The two shared points count once: two triangles give 3 + 3 - 2 = 4 points.
    if (static_cast<int>(x.size() + y.size()) - 2 > maxVertices) return false;
    for (size_t i = 0; i < x.size(); ++i) {
        Vector2 u = x[i], v = x[(i + 1) % x.size()];
        for (size_t j = 0; j < y.size(); ++j) {
            // Neighbours with the same winding run along their shared edge in opposite directions.
            // Exact comparison works because the pieces hold unchanged copies of the same
            // polygon's points.
            if (!(y[j] == v && y[(j + 1) % y.size()] == u)) continue;
            out.clear();
            for (size_t k = 0; k < x.size(); ++k) out.push_back(x[(i + 1 + k) % x.size()]);  // v ... u
            for (size_t k = 2; k < y.size(); ++k) out.push_back(y[(j + k) % y.size()]);  // after u, before v
            // `out` is filled even when the answer is false, so it is valid only after true.
            return IsConvex(out);
        }
    }
    return false;
}

}  // namespace

float SignedArea2(const std::vector<Vector2>& p) {
    float s = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return s;
}

std::vector<std::vector<Vector2>> ConvexPieces(std::vector<Vector2> polygon, int maxVertices) {
    Simplify(polygon);
    if (polygon.size() < 3) return {};
    if (SignedArea2(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
    std::vector<std::vector<Vector2>> pieces;
    if (IsConvex(polygon)) {
        if (static_cast<int>(polygon.size()) <= maxVertices) return {polygon};
        // A fan from the first point, each piece sharing an edge with the next.
        for (size_t start = 1; start + 1 < polygon.size(); start += static_cast<size_t>(maxVertices - 2)) {
            // With 10 points and a maximum of 8, the pieces are 0..7 and then 0, 7, 8, 9, sharing
            // the edge 0-7. The step is maxVertices - 2, so maxVertices must be at least 3.
            std::vector<Vector2> piece{polygon[0]};
            for (size_t k = start; k < polygon.size() && piece.size() < static_cast<size_t>(maxVertices); ++k)
                piece.push_back(polygon[k]);
            if (piece.size() >= 3) pieces.push_back(std::move(piece));
        }
        return pieces;
    }
    pieces = Triangulate(polygon);
    // Greedy merging keeps the number of Box2D fixtures down.
    bool merged = true;
    std::vector<Vector2> joined;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i)
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j)
                if (TryMerge(pieces[i], pieces[j], maxVertices, joined)) {
                    pieces[i] = joined;
                    pieces.erase(pieces.begin() + static_cast<long>(j));
                    // Ends both loops, whose indices no longer fit the shortened list, and starts
                    // again, as the grown piece may now join others.
                    merged = true;
                }
    }
    return pieces;
}

}  // namespace engine
