/*
 * Gives the renderer a material copy of its own in Awake, then writes color1 into it in LateUpdate
 * when the value has changed.
 */
#include "util/MaterialColorChanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "util/ShaderExtensions.h"

void MaterialColorChanger::Awake() {
    renderer_ = GetComponent<engine::Renderer>();
    if (renderer_) renderer_->material = ShaderExtensions::CreateHiddenMaterial(renderer_->material);
    // Starting from the copy's own colour makes the first LateUpdate write color1 if it differs
    // from what the material already shows.
    prevColor1 = renderer_ ? renderer_->material->color : color1;
}

void MaterialColorChanger::LateUpdate() {
    if (color1 != prevColor1 && renderer_) {
        renderer_->material->color = color1;
        prevColor1 = color1;
    }
}

RADISH_COMPONENT(MaterialColorChanger, engine::Component) {
    t.Field("color1", &MaterialColorChanger::color1)
        .Field("color2", &MaterialColorChanger::color2)
        .Field("color3", &MaterialColorChanger::color3);
}
