#pragma once
// Game code attached to animator states. A controller names behaviours by their registered
// name; every animator gets its own instances, one per naming state.
//
//   class StepSound : public engine::StateMachineBehaviour {
//       void OnStateEnter(engine::Animator& a, const engine::AnimatorStateInfo& s, int layer) override;
//   };
//   RADISH_STATE_BEHAVIOUR(StepSound);
//
// In the controller: "behaviours": ["StepSound", {"type": "Other", "volume": 0.5}]; the whole
// entry reaches Configure, so a behaviour may read settings of its own.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void Configure(const nlohmann::json& /*entry*/) {}
    // Enter runs when a transition into the state begins (or on Play); exit when the
    // transition out of it ends; update every animator step in between.
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
};

class StateMachineBehaviours {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    static void Register(const std::string& name, Factory factory);
    static const Factory* Find(const std::string& name);
};

}  // namespace engine

// Registers a behaviour class under its own name, at namespace scope next to the class.
#define RADISH_STATE_BEHAVIOUR(T)                             \
    [[maybe_unused]] static const bool kRadishBehaviour_##T = \
        (::engine::StateMachineBehaviours::Register(#T, [] { return std::make_unique<T>(); }), true)
