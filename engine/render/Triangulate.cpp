/*
 * Reduces the outline to a ring of indices in counter-clockwise order, then cuts one corner off
 * that ring per pass until three or fewer remain. A corner may go when it turns left and no other
 * ring point lies in its triangle. The ring holds indices, not points, so the output triples refer
 * to the caller's outline whichever way it winds.
 */
#include "engine/render/Triangulate.h"

#include <cmath>

namespace engine {
namespace {

// Twice the signed area of triangle oab, positive when it runs counter-clockwise: (0,0), (1,0),
// (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

std::vector<int> TriangulatePolygon(std::span<const Vector2> outline) {
    std::vector<int> out;
    if (outline.size() < 3) return out;
    float area = 0;
    for (size_t i = 0, n = outline.size(); i < n; ++i) {
        Vector2 a = outline[i], b = outline[(i + 1) % n];
        // Shoelace sum, twice the signed area. Only its sign is used, to tell the winding.
        area += a.x * b.y - b.x * a.y;
    }
    // Work counter-clockwise, dropping points that repeat their predecessor.
    std::vector<int> ring;
    for (size_t k = 0; k < outline.size(); ++k) {
        // A clockwise outline is walked backwards: four points are visited as 3, 2, 1, 0.
        int i = static_cast<int>(area >= 0 ? k : outline.size() - 1 - k);
        if (!ring.empty() &&
            (outline[static_cast<size_t>(i)] - outline[static_cast<size_t>(ring.back())]).SqrMagnitude() <
                1e-12f)
            continue;
        ring.push_back(i);
    }
    // The ring is closed, so its last point may also repeat the first, which the loop above does
    // not compare.
    if (ring.size() > 1 &&
        (outline[static_cast<size_t>(ring.front())] - outline[static_cast<size_t>(ring.back())])
                .SqrMagnitude() < 1e-12f)
        ring.pop_back();

    auto P = [&](int i) { return outline[static_cast<size_t>(i)]; };
    while (ring.size() > 3) {
        size_t n = ring.size();
        bool clipped = false;
        for (size_t k = 0; k < n && !clipped; ++k) {
            int a = ring[(k + n - 1) % n], b = ring[k], c = ring[(k + 1) % n];
            float turn = Cross(P(a), P(b), P(c));
            if (std::fabs(turn) < 1e-9f) {  // collinear: the point adds nothing
                ring.erase(ring.begin() + static_cast<long>(k));
                clipped = true;
                break;
            }
            if (turn < 0) continue;  // reflex
            bool empty = true;
            for (int q : ring) {
                if (q == a || q == b || q == c) continue;
                // A point lying exactly on a corner under another index would count as inside,
                // because InTriangle includes the edges, and would block a usable ear.
                if (P(q) == P(a) || P(q) == P(b) || P(q) == P(c)) continue;
                if (InTriangle(P(q), P(a), P(b), P(c))) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.insert(out.end(), {a, b, c});
            ring.erase(ring.begin() + static_cast<long>(k));
            clipped = true;
        }
        // No ear: the outline crosses itself. Clip the first convex corner anyway so it ends.
        if (!clipped) {
            // The k + 1 == n case removes the last corner when none is convex, so each pass
            // shrinks the ring and the loop ends.
            for (size_t k = 0; k < n; ++k) {
                int a = ring[(k + n - 1) % n], b = ring[k], c = ring[(k + 1) % n];
                if (Cross(P(a), P(b), P(c)) > 0 || k + 1 == n) {
                    out.insert(out.end(), {a, b, c});
                    ring.erase(ring.begin() + static_cast<long>(k));
                    break;
                }
            }
        }
    }
    // Dropped points can leave fewer than three, or three in a line; neither yields a triangle.
    if (ring.size() == 3 && std::fabs(Cross(P(ring[0]), P(ring[1]), P(ring[2]))) >= 1e-9f)
        out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

}  // namespace engine
