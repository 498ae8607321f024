#pragma once
// A clip bound to the object it animates: each curve's target resolved once (the object at
// the curve's path, its component, the registry field), then sampled cheaply every frame.
// Targets that are missing are skipped; targets destroyed later are skipped too.
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"

namespace engine {

class ClipBinding {
public:
    ClipBinding() = default;
    ClipBinding(std::shared_ptr<const AnimationClip> clip, GameObject* root);

    const AnimationClip* clip() const { return clip_.get(); }
    // Sets every target to the clip's value at `clipTime` (seconds in the clip).
    void Apply(float clipTime);

private:
    struct Target {
        Ref<Object> holder;  // the component or object written; null when unresolved
        void* owner = nullptr;
        const FieldInfo* field = nullptr;
        const FloatCurveBinding* curve = nullptr;
    };
    struct AssetTarget {
        Ref<Object> holder;
        void* owner = nullptr;
        const FieldInfo* field = nullptr;
        const AssetCurveBinding* curve = nullptr;
        int lastKey = -1;
    };
    std::shared_ptr<const AnimationClip> clip_;
    std::vector<Target> targets_;
    std::vector<AssetTarget> assets_;
};

// Seconds by which a time counts as reaching a clip time just ahead of it.
constexpr double kClipTimeTolerance = 1e-5;

// Calls the clip's events whose times lie in the local playing time range (from, to] (or
// [from, to] with `includeFrom`), on every component of `receiver` that has the method.
// Times are unwrapped: a looping clip's events repeat every length. Returns false when the
// receiver was destroyed by an event, so that the caller stops touching it.
bool FireClipEvents(const AnimationClip& clip, GameObject* receiver, double from, double to,
                    bool includeFrom);

// Calls a registered method by name on every component of `receiver` that has it (only
// those of `type` when given); false when none has it.
bool SendToComponents(GameObject* receiver, const std::string& method, const MethodArg& arg,
                      std::string_view type = {});

}  // namespace engine
