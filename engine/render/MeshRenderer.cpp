/*
 * Checks a mesh, moves its vertices into world space and hands them to the draw list with its own
 * triangle indices. IsValid guards Draw, which indexes the optional lists by vertex and passes the
 * triangles on unchanged. The registrations at the end cover the mesh as a nested record and the
 * renderer that holds it.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace engine {

// Empty colour and uv lists pass, as Draw fills in white and (0, 0); a list that is present needs
// one entry per vertex.
bool Mesh::IsValid() const {
    if (triangles.size() % 3 != 0) return false;
    if (!colors.empty() && colors.size() != vertices.size()) return false;
    if (!uv.empty() && uv.size() != vertices.size()) return false;
    for (int i : triangles)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
    return true;
}

void MeshRenderer::Draw(RenderContext& ctx) {
    // An empty mesh is a normal state, so it returns before the check and logs nothing.
    if (mesh.triangles.empty()) return;
    // Checked on every draw, because the mesh is public and may have changed since the last one.
    if (!mesh.IsValid()) {
        Log::Warning("MeshRenderer on " + gameObject()->Path() +
                     ": the mesh's triangles or lists do not match; not drawn");
        return;
    }
    Affine2D m = LocalToWorld2D(*transform());
    Color tint = color * MaterialColor();
    std::vector<Vertex> v(mesh.vertices.size());
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = {m.Apply(mesh.vertices[i]), (mesh.colors.empty() ? Color::White() : mesh.colors[i]) * tint,
                mesh.uv.empty() ? Vector2{} : mesh.uv[i]};
    // Without a material or a "_MainTex" the pointer stays null and the triangles are added
    // untextured.
    std::shared_ptr<Texture> tex = material ? material->GetTexture("_MainTex") : nullptr;
    ctx.drawList.AddTriangles(tex.get(), v, mesh.triangles);
}

Bounds MeshRenderer::bounds() const {
    Affine2D m = LocalToWorld2D(*transform());
    // This box at the object's position is the answer only for a mesh without vertices.
    Bounds b{transform()->position(), {}};
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vector2 p = m.Apply(mesh.vertices[i]);
        if (i == 0)
            b = {Vector3(p), {}};
        else
            b.Encapsulate(p);
    }
    return b;
}

RADISH_STRUCT(Mesh) {
    t.Field("vertices", &Mesh::vertices)
        .Field("triangles", &Mesh::triangles)
        .Field("colors", &Mesh::colors)
        .Field("uv", &Mesh::uv);
}

RADISH_COMPONENT(MeshRenderer, Renderer) {
    t.Field("mesh", &MeshRenderer::mesh).Field("color", &MeshRenderer::color);
}

}  // namespace engine
