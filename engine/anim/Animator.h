#pragma once
// The animator: plays an AnimatorController's states on its object, moving between them by
// transitions on its parameters, and raises the clips' events on its object's components.
//
// Each animation step (in the frame's animation phase, or Advance): per layer, the state's
// time moves by dt x speed (the animator's, the state's, and its speed parameter); events in
// the stretch just played fire; then, unless a cross-fade is under way, the any-state
// transitions and then the state's own are checked in order, and the first that holds
// starts (its triggers are consumed). A cross-fade of a non-zero duration keeps showing the
// source state while the destination's time already runs, and switches to the destination at
// its end (no blending of values); a cross-fade is not interrupted. Finally the current
// state's curves are written to their fields.
//
// Deactivating the object or disabling the animator and enabling it again starts over from
// the default states with the default parameter values, unless keepAnimatorStateOnDisable.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBinding.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    float normalizedTime = 0;  // whole passes plus the fraction of the current one
    float length = 0;          // seconds of the state's clip
    float speed = 1;           // the state's speed with its parameter (not the animator's)
    bool loop = false;
    bool IsName(std::string_view name) const;
};

class Animator : public Component, private AnimationSystem::Client {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;
    bool keepAnimatorStateOnDisable = false;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    static int StringToHash(std::string_view name) { return engine::StringToHash(name); }

    // Parameters by name or hash. Unknown names log a warning and change nothing.
    void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void SetInteger(std::string_view name, int v) { SetInteger(StringToHash(name), v); }
    void SetInteger(int id, int v);
    void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
    void SetFloat(int id, float v);
    void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v); }
    void SetBool(int id, bool v);
    int GetInteger(std::string_view name) { return GetInteger(StringToHash(name)); }
    int GetInteger(int id);
    float GetFloat(std::string_view name) { return GetFloat(StringToHash(name)); }
    float GetFloat(int id);
    bool GetBool(std::string_view name) { return GetBool(StringToHash(name)); }
    bool GetBool(int id);
    int parameterCount();
    const AnimatorControllerParameter* GetParameter(int index);

    // Jumps to a state now (short name, "Layer.State" or either hash). A negative infinite
    // normalizedTime keeps the time when the state is already playing, and starts it at 0
    // otherwise. layer -1 searches every layer.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);

    int layerCount();
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer);  // zero hashes when no cross-fade
    bool IsInTransition(int layer);

    // Back to the default states and parameter values; targets are looked up again (for
    // objects added below since).
    void Rebind();
    // Advances by `seconds` of animator time now (what the frame loop does each frame).
    void Advance(float seconds);

    template <class T>
    T* GetBehaviour();
    template <class T>
    std::vector<T*> GetBehaviours();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Layer {
        int state = -1;
        bool entered = false;  // OnStateEnter delivered for `state`
        double time = 0;       // seconds played in the state (the clip's own seconds)
        bool fresh = true;     // the next step's events include the start time
        int next = -1;
        double nextTime = 0;
        bool nextFresh = true;
        float fadeDuration = 0;
        float fadeElapsed = 0;
    };
    struct Param {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct StateRuntime {
        ClipBinding binding;
        bool bound = false;
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    };

    void AnimateStep(float dt, float unscaledDt) override;
    bool Ensure();  // builds the runtime for the current controller; false without one
    void Build();
    void Reset();
    Param* FindParam(int id, AnimatorControllerParameterType type, const char* op);
    bool StepLayer(int li, float dt);  // false when the animator went away during an event
    bool Holds(const AnimatorStateTransition& t, const AnimatorState& s, double prevN, double n,
               bool fresh) const;
    void Begin(int li, const AnimatorStateTransition& t);
    void Finish(int li);
    void Enter(int li, int state);
    void Exit(int li, int state);
    float StateSpeed(const AnimatorState& s) const;
    static float LengthOf(const AnimatorState& s);
    AnimatorStateInfo Info(int li, int state, double time) const;
    StateRuntime& Runtime(int li, int state) {
        return runtime_[static_cast<size_t>(li)][static_cast<size_t>(state)];
    }
    void ApplyPose(int li);

    std::shared_ptr<AnimatorController> built_;
    std::vector<Param> params_;
    std::vector<Layer> layers_;
    std::vector<std::vector<StateRuntime>> runtime_;
};

template <class T>
T* Animator::GetBehaviour() {
    Ensure();
    for (auto& layer : runtime_)
        for (auto& s : layer)
            for (auto& b : s.behaviours)
                if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Animator::GetBehaviours() {
    Ensure();
    std::vector<T*> out;
    for (auto& layer : runtime_)
        for (auto& s : layer)
            for (auto& b : s.behaviours)
                if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    return out;
}

}  // namespace engine

RADISH_ENUM(engine::AnimatorUpdateMode, "Normal", "UnscaledTime");
