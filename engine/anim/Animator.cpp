/*
 * Runs a controller's state machines, one per layer, on a game object. Ensure builds the runtime
 * data on first use or after the controller changes, and Advance then steps the layers in order. A
 * step moves the clocks, fires clip events, writes the pose, looks for a transition and finally
 * updates the state behaviours. Events and behaviours run outside code that may call Play, swap
 * the controller or destroy the animator, so the stepping code holds a Ref to itself and tests it
 * after such calls.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    int h = StringToHash(name);
    return h == fullPathHash || h == shortNameHash;
}

// ---------------------------------------------------------------- set-up

bool Animator::Ensure() {
    if (!controller) return false;
    // A swapped controller is noticed here by comparing pointers, so assigning the field is enough
    // and the rebuild waits for the next use.
    if (built_ != controller) Build();
    return true;
}

void Animator::Build() {
    built_ = controller;
    runtime_.clear();
    for (size_t li = 0; li < controller->layers.size(); ++li) {
        auto& layer = controller->layers[li];
        // Behaviours are created per animator and per state, so two animators sharing a controller
        // do not share behaviour objects.
        std::vector<StateRuntime> states(layer.states.size());
        for (size_t si = 0; si < layer.states.size(); ++si)
            for (auto& entry : layer.states[si].behaviours) {
                auto b = (*StateMachineBehaviours::Find(entry.type))();
                b->Configure(entry.settings);
                states[si].behaviours.push_back(std::move(b));
            }
        runtime_.push_back(std::move(states));
    }
    Reset();
}

void Animator::Reset() {
    // Parameters go back to the controller's defaults, which also drops pending triggers. No
    // OnStateExit is called for the states being left.
    params_.assign(controller->parameters.size(), {});
    for (size_t i = 0; i < params_.size(); ++i) {
        auto& p = controller->parameters[i];
        params_[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    layers_.assign(controller->layers.size(), {});
    for (size_t li = 0; li < layers_.size(); ++li) layers_[li].state = controller->layers[li].defaultState;
    // Default states are entered at the first step, once the caller has had a chance to set parameters.
    for (auto& layer : runtime_)
        for (auto& s : layer) s.bound = false;
}

void Animator::Rebind() {
    if (!Ensure()) return;
    Reset();
}

void Animator::OnEnable() {
    // On the first enable nothing is built yet, so there is nothing to reset. If the controller
    // was swapped while disabled, the reset is left to the rebuild in Ensure.
    if (built_ && !keepAnimatorStateOnDisable) {
        if (controller == built_) Reset();
    }
    AnimationSystem::Get().Add(this, AnimationSystem::Order::Animator);
}

void Animator::OnDisable() {
    if (auto* s = AnimationSystem::Find()) s->Remove(this);
}

// ---------------------------------------------------------------- parameters

Animator::Param* Animator::FindParam(int id, AnimatorControllerParameterType type, const char* op) {
    if (!Ensure()) return nullptr;
    int i = controller->FindParameter(id);
    // A parameter of another type is treated like a missing one: a warning, then null, which makes
    // the setters do nothing and the getters return 0 or false.
    if (i < 0 || controller->parameters[static_cast<size_t>(i)].type != type) {
        Log::Warning(std::string("Animator on ") + gameObject()->Path() + ": " + op +
                     " of a parameter that does not exist (" + std::to_string(id) + ")");
        return nullptr;
    }
    // Points into params_, which Reset refills, so callers use it at once and do not keep it.
    return &params_[static_cast<size_t>(i)];
}

// The trigger stays set until a transition that tests it begins, ResetTrigger clears it or the
// animator is reset.
void Animator::SetTrigger(int id) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(int id) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::SetInteger(int id, int v) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Int, "SetInteger")) p->i = v;
}
void Animator::SetFloat(int id, float v) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Float, "SetFloat")) p->f = v;
}
void Animator::SetBool(int id, bool v) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Bool, "SetBool")) p->b = v;
}
int Animator::GetInteger(int id) {
    Param* p = FindParam(id, AnimatorControllerParameterType::Int, "GetInteger");
    return p ? p->i : 0;
}
float Animator::GetFloat(int id) {
    Param* p = FindParam(id, AnimatorControllerParameterType::Float, "GetFloat");
    return p ? p->f : 0.0f;
}
bool Animator::GetBool(int id) {
    // Triggers can be read as well. They are handled first because FindParam accepts a single type
    // and would log a warning for them.
    if (Ensure()) {
        int i = controller->FindParameter(id);
        if (i >= 0 &&
            controller->parameters[static_cast<size_t>(i)].type == AnimatorControllerParameterType::Trigger)
            return params_[static_cast<size_t>(i)].b;
    }
    Param* p = FindParam(id, AnimatorControllerParameterType::Bool, "GetBool");
    return p ? p->b : false;
}

int Animator::parameterCount() { return Ensure() ? static_cast<int>(controller->parameters.size()) : 0; }

const AnimatorControllerParameter* Animator::GetParameter(int index) {
    if (!Ensure() || index < 0 || index >= parameterCount()) return nullptr;
    return &controller->parameters[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------- states

int Animator::layerCount() { return Ensure() ? static_cast<int>(layers_.size()) : 0; }

// A state without a clip, or with an empty one, counts as one second long. This keeps the
// divisions by length valid and makes its normalized time equal to its seconds.
float Animator::LengthOf(const AnimatorState& s) {
    return s.clip && s.clip->length > 0 ? s.clip->length : 1.0f;
}

// A negative speedParameter means none. Otherwise the parameter multiplies the state's own speed:
// 2 with a parameter of 0.5 gives 1.
float Animator::StateSpeed(const AnimatorState& s) const {
    float v = s.speed;
    if (s.speedParameter >= 0) v *= params_[static_cast<size_t>(s.speedParameter)].f;
    return v;
}

AnimatorStateInfo Animator::Info(int li, int state, double time) const {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const AnimatorState& s = controller->layers[static_cast<size_t>(li)].states[static_cast<size_t>(state)];
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.nameHash;
    // Reports the true clip length, 0 without a clip, while normalizedTime below divides by
    // LengthOf.
    info.length = s.clip ? s.clip->length : 0.0f;
    // Not wrapped for loops: 0.6 seconds into a clip of 0.25 gives 2.4, two full passes and 0.4 of
    // the third.
    info.normalizedTime = static_cast<float>(time / LengthOf(s));
    info.speed = StateSpeed(s);
    info.loop = s.clip && s.clip->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    if (!Ensure() || layer < 0 || layer >= layerCount()) return {};
    auto& l = layers_[static_cast<size_t>(layer)];
    return Info(layer, l.state, l.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
    if (!Ensure() || layer < 0 || layer >= layerCount()) return {};
    auto& l = layers_[static_cast<size_t>(layer)];
    // Outside a cross-fade `next` is -1, for which Info returns a default-made value.
    return Info(layer, l.next, l.nextTime);
}

bool Animator::IsInTransition(int layer) {
    return Ensure() && layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].next >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!Ensure()) return;
    for (int li = 0; li < layerCount(); ++li) {
        // A negative layer means the first layer that has the state; later layers with the same
        // state name are left alone.
        if (layer >= 0 && li != layer) continue;
        if (int s = controller->layers[static_cast<size_t>(li)].FindState(stateName); s >= 0) {
            Play(controller->layers[static_cast<size_t>(li)].states[static_cast<size_t>(s)].fullPathHash, li,
                 normalizedTime);
            return;
        }
    }
    Log::Warning("Animator on " + gameObject()->Path() +
                 ": Play of a state that does not exist: " + std::string(stateName));
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!Ensure()) return;
    for (int li = 0; li < layerCount(); ++li) {
        if (layer >= 0 && li != layer) continue;
        const auto& cl = controller->layers[static_cast<size_t>(li)];
        int s = cl.FindState(stateHash);
        if (s < 0) continue;
        Layer& l = layers_[static_cast<size_t>(li)];
        // A state that is fading out does not count as the same: playing it again exits and enters
        // it anew.
        bool same = l.state == s && l.next < 0;
        if (l.next >= 0) {
            // A cross-fade in progress is abandoned: its destination was already entered.
            Exit(li, l.next);
            l.next = -1;
        }
        // Negative infinity stands for "no start time asked for", so a state already playing
        // carries on without a restart.
        if (same && std::isinf(normalizedTime) && normalizedTime < 0) return;
        // Playing the current state with a start time just moves its clock; its behaviours see
        // neither an exit nor an enter.
        if (!same || !l.entered) {
            if (l.entered) Exit(li, l.state);
            l.state = s;
            // Set before Enter, so that code called from OnStateEnter already sees the state as
            // entered.
            l.entered = true;
            Enter(li, s);
        }
        // A start of 0.5 in a clip of 2 seconds gives 1.0 second; an infinite value starts at 0.
        l.time = std::isinf(normalizedTime)
                     ? 0.0
                     : static_cast<double>(normalizedTime) * LengthOf(cl.states[static_cast<size_t>(s)]);
        l.fresh = true;
        return;
    }
    Log::Warning("Animator on " + gameObject()->Path() +
                 ": Play of a state hash that does not exist: " + std::to_string(stateHash));
}

void Animator::Enter(int li, int state) {
    if (state < 0) return;
    AnimatorStateInfo info = Info(li, state, 0);
    Ref<Animator> self(this);
    for (auto& b : Runtime(li, state).behaviours) {
        b->OnStateEnter(*this, info, li);
        // A behaviour may destroy the animator, and the list being walked goes with it.
        if (!self) return;
    }
}

void Animator::Exit(int li, int state) {
    if (state < 0) return;
    const Layer& l = layers_[static_cast<size_t>(li)];
    // In a cross-fade either end can be the one left, and each has its own clock.
    AnimatorStateInfo info = Info(li, state, state == l.state ? l.time : l.nextTime);
    Ref<Animator> self(this);
    for (auto& b : Runtime(li, state).behaviours) {
        b->OnStateExit(*this, info, li);
        if (!self) return;
    }
}

// ---------------------------------------------------------------- stepping

bool Animator::Holds(const AnimatorStateTransition& t, const AnimatorState& s, double prevN, double n,
                     bool fresh) const {
    // All conditions must hold. With none, the exit time alone decides.
    for (auto& c : t.conditions) {
        const Param& p = params_[static_cast<size_t>(c.parameter)];
        bool isInt = controller->parameters[static_cast<size_t>(c.parameter)].type ==
                     AnimatorControllerParameterType::Int;
        float v = isInt ? static_cast<float>(p.i) : p.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = p.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !p.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Thresholds are stored as floats, so they are rounded to the nearest whole number
                // before comparing with the integer value.
                ok = p.i == static_cast<int>(std::lround(c.threshold));
                break;
            case AnimatorConditionMode::NotEqual:
                ok = p.i != static_cast<int>(std::lround(c.threshold));
                break;
        }
        if (!ok) return false;
    }
    if (!t.hasExitTime) return true;
    // The same early allowance as for events, so that an event at a clip's end and an exit
    // time of 1 happen in the same step.
    double tol = kClipTimeTolerance / LengthOf(s);
    // The tolerance is in seconds, so it was divided by the length to match these times, which
    // count clip passes.
    prevN += tol;
    n += tol;
    double e = t.exitTime;
    // An exit time of 1 or more is a point reached once, not repeated per pass: with 2.5, each
    // step from two and a half passes onward qualifies.
    if (e >= 1) return n >= e;
    // Below 1 the exit point comes once per pass: e, 1 + e, 2 + e, ...
    double k = std::ceil(prevN - e);
    // Leaving the tolerance aside, with e = 0.75 a step from 0.7 to 0.8 gives k = 0 and passes
    // 0.75, so it holds; one from 0.8 to 0.9 gives k = 1 and does not reach 1.75. The clamp
    // matters for times before the start.
    if (k < 0) k = 0;
    // An exit point exactly at the step's start belonged to the previous step, unless the state
    // has only just begun.
    if (!fresh && e + k <= prevN) k += 1;
    return e + k <= n;
}

void Animator::Begin(int li, const AnimatorStateTransition& t) {
    // Starting a transition uses up the triggers it tests, and no others. Clearing them before
    // Enter means a trigger set again by OnStateEnter is kept.
    for (auto& c : t.conditions)
        if (controller->parameters[static_cast<size_t>(c.parameter)].type ==
            AnimatorControllerParameterType::Trigger)
            params_[static_cast<size_t>(c.parameter)].b = false;
    Layer& l = layers_[static_cast<size_t>(li)];
    const auto& dest = controller->layers[static_cast<size_t>(li)].states[static_cast<size_t>(t.destination)];
    l.next = t.destination;
    // The offset is a fraction of the destination's length: 0.5 of 2 seconds starts it at 1
    // second.
    l.nextTime = static_cast<double>(t.offset) * LengthOf(dest);
    l.nextFresh = true;
    l.fadeDuration = t.duration;
    l.fadeElapsed = 0;
    Enter(li, t.destination);
}

// Makes the destination the current state. It was entered in Begin, so only the source's exit is
// called here, and the destination's clock and fresh flag carry over unchanged.
void Animator::Finish(int li) {
    Layer& l = layers_[static_cast<size_t>(li)];
    int from = l.state;
    Exit(li, from);
    l.state = l.next;
    l.entered = true;
    l.time = l.nextTime;
    l.fresh = l.nextFresh;
    l.next = -1;
}

// Writes the current state's clip only. During a cross-fade that is still the source; the
// destination's pose first shows once Finish has made it current.
void Animator::ApplyPose(int li) {
    Layer& l = layers_[static_cast<size_t>(li)];
    const auto& s = controller->layers[static_cast<size_t>(li)].states[static_cast<size_t>(l.state)];
    if (!s.clip) return;
    StateRuntime& rt = Runtime(li, l.state);
    // The clip is bound at the state's first pose, and the binding is reused on later visits until
    // Reset.
    if (!rt.bound) {
        rt.binding = ClipBinding(s.clip, gameObject());
        rt.bound = true;
    }
    rt.binding.Apply(s.clip->SampleTime(l.time));
}

// Returns false when the animator is gone or event firing reported that it must stop; Advance then
// leaves the remaining layers alone.
bool Animator::StepLayer(int li, float dt) {
    Ref<Animator> self(this);
    GameObject* go = gameObject();
    const auto& cl = controller->layers[static_cast<size_t>(li)];
    // The layer is looked up again at each use, because events and behaviours can change layers_
    // during the step.
    auto layer = [&]() -> Layer& { return layers_[static_cast<size_t>(li)]; };
    if (layer().state < 0) return true;
    if (!layer().entered) {
        layer().entered = true;  // a default state is entered at its first step
        Enter(li, layer().state);
        if (!self) return false;
    }

    // Read after Enter, since a behaviour's OnStateEnter may have played another state.
    const AnimatorState* s = &cl.states[static_cast<size_t>(layer().state)];
    int posed = -1;  // the state whose pose this step already wrote
    // The old time and flag are kept, as both the events and the exit-time test need the stretch
    // from prev to the new time. The flag is cleared before events fire, so that an event calling
    // Play can set it again.
    double prev = layer().time;
    bool fresh = layer().fresh;
    layer().time += static_cast<double>(dt) * StateSpeed(*s);
    layer().fresh = false;
    if (s->clip && !FireClipEvents(*s->clip, go, prev, layer().time, fresh)) return false;
    if (!self) return false;

    // While a cross-fade runs both clocks advance and no transitions are tested, so only Play can
    // cut it short.
    if (layer().next >= 0) {
        const AnimatorState& n = cl.states[static_cast<size_t>(layer().next)];
        double np = layer().nextTime;
        bool nf = layer().nextFresh;
        layer().nextTime += static_cast<double>(dt) * StateSpeed(n);
        layer().nextFresh = false;
        if (n.clip && !FireClipEvents(*n.clip, go, np, layer().nextTime, nf)) return false;
        if (!self) return false;
        // The fade counts the animator's time and ignores the speeds of the two states: a duration
        // of 0.25 with steps of 0.125 ends on the second step.
        layer().fadeElapsed += dt;
        if (layer().fadeElapsed >= layer().fadeDuration) Finish(li);
    } else {
        // The stretch just played shows before any transition leaves the state.
        ApplyPose(li);
        posed = layer().state;
        double len = LengthOf(*s);
        double prevN = prev / len, n = layer().time / len;
        const AnimatorStateTransition* chosen = nullptr;
        // Any-state transitions come before the state's own, and within each list the first that
        // holds wins, so their order in the controller matters.
        for (auto& t : cl.anyStateTransitions) {
            if (!t.canTransitionToSelf && t.destination == layer().state) continue;
            if (Holds(t, *s, prevN, n, fresh)) {
                chosen = &t;
                break;
            }
        }
        if (!chosen)
            for (auto& t : s->transitions)
                if (Holds(t, *s, prevN, n, fresh)) {
                    chosen = &t;
                    break;
                }
        if (chosen) {
            Begin(li, *chosen);
            if (!self) return false;
            // Without a duration the switch completes within this step. Otherwise the fade begins
            // to count at the next one.
            if (chosen->duration <= 0) {
                Finish(li);
                if (!self) return false;
                // The destination's start shows at once, with its events at that time.
                const AnimatorState& d = cl.states[static_cast<size_t>(layer().state)];
                if (d.clip && !FireClipEvents(*d.clip, go, layer().time, layer().time, true)) return false;
                // The events at the start time have just fired; leaving the flag set would fire
                // them again at the next step.
                layer().fresh = false;
            }
        }
    }
    if (!self) return false;

    // Skips a second write of the same pose when no transition began. After an instant switch it
    // puts the destination's first pose in place within the same step.
    if (posed != layer().state || layer().next >= 0) ApplyPose(li);
    // Both ends of a cross-fade are updated, the source first.
    for (int which = 0; which < 2; ++which) {
        int state = which == 0 ? layer().state : layer().next;
        if (state < 0) continue;
        AnimatorStateInfo info = Info(li, state, which == 0 ? layer().time : layer().nextTime);
        for (auto& b : Runtime(li, state).behaviours) {
            b->OnStateUpdate(*this, info, li);
            if (!self) return false;
        }
    }
    return true;
}

void Animator::Advance(float seconds) {
    if (!Ensure()) return;
    Ref<Animator> self(this);
    // The animator's speed scales all layers and comes on top of the state speeds: 0.1 seconds at
    // speed 2 gives a step of 0.2.
    float dt = seconds * speed;
    for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
        if (!StepLayer(li, dt) || !self) return;
        if (built_ != controller) return;  // an event swapped the controller: start over next step
    }
}

void Animator::AnimateStep(float dt, float unscaledDt) {
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : dt);
}

RADISH_COMPONENT(Animator, Component) {
    // The casts below pick the overloads that take a name, so content can set a trigger by text.
    t.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable)
        .Field("updateMode", &Animator::updateMode)
        .Method("SetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger))
        .Method("ResetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::ResetTrigger))
        .Method("Rebind", &Animator::Rebind);
}

}  // namespace engine
