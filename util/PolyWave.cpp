/*
 * Gives each triangle corner its own vertex in Awake, then moves those vertices up and down every
 * frame. Awake must run first, as it sets the renderer, the vertex copy and the squared wave
 * length that Update reads.
 */
#include "util/PolyWave.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

void PolyWave::Awake() {
    waveLength *= waveLength;
    renderer_ = GetComponent<engine::MeshRenderer>();
    if (!renderer_) return;
    engine::Mesh& mesh = renderer_->mesh;
    engine::Mesh flat;
    // A quad of 4 vertices and 6 indices becomes 6 vertices with indices 0 to 5. An index outside
    // the old arrays throws.
    for (size_t corner = 0; corner < mesh.triangles.size(); ++corner) {
        auto old = static_cast<size_t>(mesh.triangles[corner]);
        flat.vertices.push_back(mesh.vertices.at(old));
        if (!mesh.colors.empty()) flat.colors.push_back(mesh.colors.at(old));
        if (!mesh.uv.empty()) flat.uv.push_back(mesh.uv.at(old));
        flat.triangles.push_back(static_cast<int>(corner));
    }
    mesh = std::move(flat);
    vertices_ = mesh.vertices;
}

void PolyWave::Update() {
    if (!renderer_ || waveLength <= 0) return;
    constexpr float pi2 = 2 * std::numbers::pi_v<float>;
    time_ += engine::Time::deltaTime();
    const engine::Vector3 o = waveOriginPosition;
    for (engine::Vector3& v : vertices_) {
        // The height of the vertex is not read, so the last frame's wave does not feed into this
        // one. With wave length 0.75 and the origin at 0, phases repeat at radii 0.75, 1.06 and
        // 1.30, so rings narrow outwards.
        float d = o.y * o.y + (v.x - o.x) * (v.x - o.x) + (v.z - o.z) * (v.z - o.z);
        float b = std::fmod(d, waveLength);
        v.y = waveHeight * std::sin(time_ * pi2 * waveFrequency + (b / waveLength) * pi2);
    }
    renderer_->mesh.vertices = vertices_;
}

RADISH_COMPONENT(PolyWave, engine::Component) {
    t.Field("waveHeight", &PolyWave::waveHeight)
        .Field("waveFrequency", &PolyWave::waveFrequency)
        .Field("waveLength", &PolyWave::waveLength)
        .Field("waveOriginPosition", &PolyWave::waveOriginPosition);
}
