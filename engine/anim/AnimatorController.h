#pragma once
// An animator controller (`*.controller.json`): parameters, and layers of states joined by
// transitions.
//
//   {"parameters": [{"name": "Show", "type": "Trigger"}, {"name": "Speed", "type": "Float", "default": 1}],
//    "layers": [{"name": "Base Layer", "defaultState": "Hidden",
//      "states": [{"name": "Hidden", "clip": "Roots/Hidden",
//                  "transitions": [{"to": "Show", "conditions": [{"parameter": "Show", "mode": "If"}]}]},
//                 {"name": "Show", "clip": "Roots/Show", "speed": 1, "speedParameter": "Speed",
//                  "behaviours": ["StepSound"],
//                  "transitions": [{"to": "Out", "hasExitTime": true, "exitTime": 1, "duration": 0}]}],
//      "anyStateTransitions": [{"to": "Hidden", "conditions": [{"parameter": "Reset", "mode": "If"}]}]}]}
//
// Conditions: If / IfNot (bools and triggers), Greater / Less / Equals / NotEqual with
// "threshold" (ints and floats). A transition fires when all its conditions hold and, with
// hasExitTime, when the state's normalised time passes exitTime (below 1: on every pass of a
// looping state). "duration" is in seconds; see Animator for how a cross-fade plays.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Registry.h"

namespace engine {

// The stable hash of a state or parameter name (32-bit FNV-1a).
int StringToHash(std::string_view name);

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorStateTransition {
    int destination = 0;  // index into the layer's states
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;               // seconds
    float offset = 0;                 // normalised start time in the destination
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct StateBehaviourEntry {
    std::string type;
    Json settings;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    int fullPathHash = 0;  // hash of "<layer>.<state>"
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    int speedParameter = -1;  // a float parameter multiplying speed, or -1
    std::vector<AnimatorStateTransition> transitions;
    std::vector<StateBehaviourEntry> behaviours;
};

struct AnimatorControllerLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorStateTransition> anyStateTransitions;
    // The state with this short name, full path or either hash; -1 when none.
    int FindState(std::string_view name) const;
    int FindState(int hash) const;
};

class AnimatorController {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    int FindParameter(std::string_view name) const;
    int FindParameter(int hash) const;

    // Reads a controller; a problem throws ContentError naming `file` and the entry.
    static std::shared_ptr<AnimatorController> FromJson(const Json& j, const std::string& file);
};

}  // namespace engine
