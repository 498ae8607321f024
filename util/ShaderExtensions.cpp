/*
 * Makes private copies of materials, with the path form loading the asset and then handing over to
 * the pointer form.
 */
#include "util/ShaderExtensions.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

std::shared_ptr<engine::Material> ShaderExtensions::CreateHiddenMaterial(
    const std::shared_ptr<const engine::Material>& shader) {
    return shader ? std::make_shared<engine::Material>(*shader) : std::make_shared<engine::Material>();
}

std::shared_ptr<engine::Material> ShaderExtensions::CreateHiddenMaterial(const std::string& shaderPath) {
    auto shader = engine::Resources::Load<engine::Material>(shaderPath);
    if (!shader)
        engine::Log::Warning("CreateHiddenMaterial: no material \"" + shaderPath + "\"; using a plain one");
    // A failed load passes null on, which the other overload turns into a default material, so
    // callers get one either way.
    return CreateHiddenMaterial(std::shared_ptr<const engine::Material>(shader));
}
