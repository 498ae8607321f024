/*
 * Stores polygon paths and hands them to the collider base as shapes, together with a key that
 * describes them.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Registry.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vector2> value) { SetPath(0, std::move(value)); }

// Returns a copy; an index out of range gives an empty path.
std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) return {};
    return paths[static_cast<size_t>(index)];
}

// Negative indices are ignored. An index past the end grows the list with empty paths: SetPath(2,
// ...) on a single path leaves path 1 empty.
void PolygonCollider2D::SetPath(int index, std::vector<Vector2> value) {
    if (index < 0) return;
    if (index >= pathCount()) paths.resize(static_cast<size_t>(index) + 1);
    paths[static_cast<size_t>(index)] = std::move(value);
}

void PolygonCollider2D::BuildShapes(ColliderShapes& out) const {
    for (auto& path : paths) {
        std::vector<Vector2> shifted;
        shifted.reserve(path.size());
        for (Vector2 p : path) shifted.push_back(p + offset);
        out.polygons.push_back(std::move(shifted));
    }
}

// Covers everything BuildShapes reads. The point counts tell apart paths that split the same point
// sequence differently, such as 3 + 4 and 4 + 3.
void PolygonCollider2D::AddShapeKey(ShapeKey& key) const {
    key.Add({offset.x, offset.y, static_cast<float>(paths.size())});
    for (auto& path : paths) {
        key.Add({static_cast<float>(path.size())});
        key.Add(path);
    }
}

// "points" is the first path; "paths" replaces them all. Clones copy "paths" last.
RADISH_COMPONENT(PolygonCollider2D, Collider2D) {
    t.Property<std::vector<Vector2>>("points", &PolygonCollider2D::points, &PolygonCollider2D::SetPoints)
        .Field("paths", &PolygonCollider2D::paths);
}

}  // namespace engine
