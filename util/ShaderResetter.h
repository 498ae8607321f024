#pragma once
// Puts named materials back on renderers and UI images when its object is created (the engine
// has no shader objects: a material asset stands in for a shader, see ShaderExtensions), once,
// then removes itself. A name with no material asset logs "<name> not exists shader.".
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Renderer;
}  // namespace engine

struct ResetTarget {
    std::string shaderName;  // the material's resource path
    std::vector<engine::Ref<engine::Renderer>> renderers;
    std::vector<engine::Ref<engine::Image>> images;
};

class ShaderResetter : public engine::Component {
public:
    std::vector<ResetTarget> resetTargets;
    bool reseted = false;

    void Awake() override;
};
