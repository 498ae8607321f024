#pragma once
// Keeps the animator on its object where it was across a deactivation: Save() notes each
// layer's state and normalised time (and the listed parameters' values); every activation
// plays those states again at those times and writes the values back. Put it after the
// Animator on the object, so the animator has started over before it is restored.
#include <cstdint>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "util/AnimatorParameter.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

struct LayerInfo {
    int nameHash = 0;  // the state's full path hash; 0: nothing saved
    float time = 0;    // normalised
};

class ResumeAnimator : public engine::Component {
public:
    AnimatorParameter parameter;  // optional: no infos keeps no parameters
    std::vector<LayerInfo> layerInfo;
    // One value per entry of `parameter` (false for a kind that is not kept).
    std::vector<std::variant<float, int32_t, bool>> parameters;

    void Save();
    void Restore();
    // Saves every ResumeAnimator on `target` and below it.
    static void RestoreAnimator(engine::Transform* target);

    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::Animator> anim_;
};
