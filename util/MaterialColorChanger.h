#pragma once
// Pushes animated colours into the material of the renderer on its object: after all movement
// each frame, a colour field that changed since it was last written goes to its material.
// Renderers here hold one material, so `color1` drives it; `color2` and `color3` would drive a
// second and a third, and are kept without effect. The renderer gets its own copy of the
// material when this component is created, so other users of the asset keep theirs.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Renderer;
}

class MaterialColorChanger : public engine::Component {
public:
    engine::Color color1 = engine::Color::White();
    engine::Color color2 = engine::Color::White();
    engine::Color color3 = engine::Color::White();

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Renderer> renderer_;
    engine::Color prevColor1;  // the colour last written
};
