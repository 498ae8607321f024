#pragma once
// Materials made in code for an effect. The engine has no shader objects: a material asset
// (its colour and named properties, "<Path>.mat.json") is what an effect is drawn with, so it
// stands in for the shader here.
#include <memory>
#include <string>

#include "engine/render/Material.h"

class ShaderExtensions {
public:
    // A new material with the shader material's colour and properties, owned by the caller
    // alone: never in the resource cache, so no other user of the asset sees its changes,
    // and it goes when the last holder lets go. No shader gives a plain white material.
    static std::shared_ptr<engine::Material> CreateHiddenMaterial(
        const std::shared_ptr<const engine::Material>& shader);
    // The same for the material asset at `shaderPath`; a missing one logs a warning naming the
    // path and gives a plain white material.
    static std::shared_ptr<engine::Material> CreateHiddenMaterial(const std::string& shaderPath);
};
