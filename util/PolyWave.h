#pragma once
// A mesh that ripples in rings: when its object is created, every triangle corner of the mesh
// renderer on it gets its own vertex (flat-shaded faces); then every frame each vertex's y
// becomes waveHeight x sin(T x 2 pi x waveFrequency + 2 pi x b / L), where T is the seconds
// since the start, L = waveLength squared, and b the vertex's squared distance from the origin
// (origin y squared + x and z offsets squared) modulo L. x and z stay.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class MeshRenderer;
}

class PolyWave : public engine::Component {
public:
    float waveHeight = 0.5f;
    float waveFrequency = 0.5f;  // waves per second
    float waveLength = 0.75f;    // squared when the object is created
    engine::Vector3 waveOriginPosition;

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::MeshRenderer> renderer_;
    std::vector<engine::Vector3> vertices_;
    float time_ = 0;
};
