#pragma once
// The parameters of an animator controller that ResumeAnimator keeps across deactivation: a
// list of (kind, hash, name). A hash of 0 is taken from the name.
#include <memory>
#include <string>
#include <vector>

#include "util/ParameterType.h"

namespace engine {
class AnimatorController;
}

struct AnimatorParameterInfo {
    ParameterType type = ParameterType::NONE;
    int hashName = 0;
    std::string name;

    int Hash() const;
};

struct AnimatorParameter {
    std::shared_ptr<engine::AnimatorController> animatorController;  // the controller they belong to
    std::vector<AnimatorParameterInfo> parameterInfos;
};
