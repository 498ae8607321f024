#pragma once
// Mesh helpers.
#include "engine/render/Mesh.h"

class MeshExtensions {
public:
    // A new mesh with the source's vertices, triangles, uv and colours: every channel the
    // engine's meshes have (they carry no normals or tangents, 2D lighting needing none).
    static engine::Mesh Copy(const engine::Mesh& source) { return source; }
};
