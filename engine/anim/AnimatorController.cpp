/*
 * Turns a controller's JSON into an AnimatorController and provides the name and hash lookups over
 * its layers and parameters. A loader registered at static initialisation parses the file and
 * hands it to FromJson, which runs one ControllerReader over the new object. Parameters are read
 * before layers, because conditions and speed parameters are stored as indices into the finished
 * parameter list. The first mistake throws a ContentError naming the file and the place in it, so
 * a caller gets either a complete controller or none.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Content.h"
#include "engine/core/Resources.h"

namespace engine {

// 32-bit FNV-1a: each byte is mixed in by XOR before the multiply, and the unsigned arithmetic
// wraps by design. An empty name returns the starting value, which as an int is -2128831035.
int StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        // Through uint8_t because plain char may be signed: a byte such as 0xC3 would otherwise
        // sign-extend and flip the upper 24 bits too, giving other hashes on other platforms.
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Accepts the short name or "Layer.State": in a layer named "Base Layer", both "Idle" and "Base
// Layer.Idle" find the state Idle. The first match in list order wins, and -1 means none.
int AnimatorControllerLayer::FindState(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n || name + "." + states[i].name == n) return static_cast<int>(i);
    return -1;
}

// Same two forms as the text lookup, compared through the hashes stored at load. States filled in
// by other code need both hashes set to be found here.
int AnimatorControllerLayer::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

// The result is a position in `parameters`, the same kind of index that conditions and
// speedParameter hold, so reordering the list after loading would redirect them.
int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].nameHash == hash) return static_cast<int>(i);
    return -1;
}

namespace {

// Fills the controller it is given by reference, which must outlive it. `where` is the JSON path
// of the element being read and grows on the way down, for example
// "layers[0].states[2].transitions[1]", so that errors point at the exact entry.
class ControllerReader {
public:
    ControllerReader(AnimatorController& c, std::string file) : c_(c), file_(std::move(file)) {}

    // Being noreturn lets the callers go on after a failed check without an else or a dummy return
    // value.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw ContentError(file_ + ": " + where + ": " + what);
    }

    // Rejects any key outside the list, so a misspelt optional key is an error and does not
    // quietly fall back to its default.
    void Keys(const Json& j, const std::string& where, std::initializer_list<const char*> allowed) const {
        if (!j.is_object()) Fail(where, "expected an object, got " + j.dump());
        for (auto& [key, value] : j.items()) {
            bool ok = false;
            for (const char* a : allowed) ok = ok || key == a;
            if (!ok) Fail(where, "unknown key '" + key + "'");
        }
    }

    std::string Text(const Json& j, const char* key, const std::string& where) const {
        if (!j.contains(key) || !j[key].is_string()) Fail(where, std::string("\"") + key + "\" must be text");
        return j[key].get<std::string>();
    }
    // The fallback applies only when the key is absent. An explicit null is present but not a
    // number, so it fails; Flag and List treat null the same way.
    float Number(const Json& j, const char* key, const std::string& where, float fallback) const {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_number())
            Fail(where, std::string("\"") + key + "\" must be a number, got " + j[key].dump());
        return j[key].get<float>();
    }
    bool Flag(const Json& j, const char* key, const std::string& where, bool fallback) const {
        if (!j.contains(key)) return fallback;
        if (!j[key].is_boolean()) Fail(where, std::string("\"") + key + "\" must be true or false");
        return j[key].get<bool>();
    }
    const Json& List(const Json& j, const char* key, const std::string& where) const {
        // Static because a reference is returned: a local empty array would be gone by the time
        // the caller loops over it.
        static const Json kEmpty = Json::array();
        if (!j.contains(key)) return kEmpty;
        if (!j[key].is_array()) Fail(where, std::string("\"") + key + "\" must be a list");
        return j[key];
    }

    void Parameter(const Json& j, const std::string& where) {
        Keys(j, where, {"name", "type", "default"});
        AnimatorControllerParameter p;
        p.name = Text(j, "name", where);
        // Checked before the push_back below, so the list holds earlier parameters only and a
        // match is a true duplicate.
        if (c_.FindParameter(p.name) >= 0) Fail(where, "parameter '" + p.name + "' is declared twice");
        p.nameHash = StringToHash(p.name);
        std::string type = Text(j, "type", where);
        // The conditional yields a temporary whose life the reference extends. A missing default
        // and an explicit null both end up as null here, and give 0 or false below.
        const Json& d = j.contains("default") ? j["default"] : Json();
        if (type == "Float") {
            p.type = AnimatorControllerParameterType::Float;
            if (!d.is_null() && !d.is_number()) Fail(where, "a Float default is a number");
            p.defaultFloat = d.is_null() ? 0.0f : d.get<float>();
        } else if (type == "Int") {
            p.type = AnimatorControllerParameterType::Int;
            // Stricter than Float, which takes 2 as well as 2.5: an Int default written as 2.5, or
            // even 2.0, is refused.
            if (!d.is_null() && !d.is_number_integer()) Fail(where, "an Int default is a whole number");
            p.defaultInt = d.is_null() ? 0 : d.get<int>();
        } else if (type == "Bool" || type == "Trigger") {
            p.type = type == "Bool" ? AnimatorControllerParameterType::Bool
                                    : AnimatorControllerParameterType::Trigger;
            if (!d.is_null() && !d.is_boolean()) Fail(where, "a " + type + " default is true or false");
            p.defaultBool = d.is_null() ? false : d.get<bool>();
        } else {
            Fail(where, "parameter type is Float, Int, Bool or Trigger, got '" + type + "'");
        }
        c_.parameters.push_back(std::move(p));
    }

    // Resolves the parameter name to its index and checks that the mode suits the parameter's
    // type, so an ill-matched pair never gets into a controller.
    AnimatorCondition Condition(const Json& j, const std::string& where) const {
        Keys(j, where, {"parameter", "mode", "threshold"});
        AnimatorCondition c;
        std::string name = Text(j, "parameter", where);
        c.parameter = c_.FindParameter(name);
        if (c.parameter < 0) Fail(where, "unknown parameter '" + name + "'");
        auto type = c_.parameters[static_cast<size_t>(c.parameter)].type;
        bool numeric =
            type == AnimatorControllerParameterType::Float || type == AnimatorControllerParameterType::Int;
        std::string mode = Text(j, "mode", where);
        if (mode == "If")
            c.mode = AnimatorConditionMode::If;
        else if (mode == "IfNot")
            c.mode = AnimatorConditionMode::IfNot;
        else if (mode == "Greater")
            c.mode = AnimatorConditionMode::Greater;
        else if (mode == "Less")
            c.mode = AnimatorConditionMode::Less;
        else if (mode == "Equals")
            c.mode = AnimatorConditionMode::Equals;
        else if (mode == "NotEqual")
            c.mode = AnimatorConditionMode::NotEqual;
        else
            Fail(where, "condition mode is If, IfNot, Greater, Less, Equals or NotEqual, got '" + mode + "'");
        bool flagMode = c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
        // Equal values mean a mismatch: If on a Float gives true and true, Greater on a Bool gives
        // false and false. If on a Trigger gives true and false and passes.
        if (flagMode == numeric) Fail(where, "mode " + mode + " does not apply to parameter '" + name + "'");
        if (!flagMode && type == AnimatorControllerParameterType::Float &&
            (c.mode == AnimatorConditionMode::Equals || c.mode == AnimatorConditionMode::NotEqual))
            Fail(where, "Equals and NotEqual apply to Int parameters, not to '" + name + "'");
        // Required for Float and Int, so a forgotten threshold is not taken as 0. For Bool and
        // Trigger it may be left out and is then stored as 0.
        if (numeric && !j.contains("threshold")) Fail(where, "missing \"threshold\"");
        c.threshold = Number(j, "threshold", where, 0);
        return c;
    }

    // Used for both a state's own transitions and the layer's any-state ones. `stateNames` holds
    // the names of the whole layer in state order, so a position in it is also the state's index.
    AnimatorStateTransition Transition(const Json& j, const std::string& where,
                                       const Json& stateNames) const {
        Keys(j, where,
             {"to", "conditions", "hasExitTime", "exitTime", "duration", "offset", "canTransitionToSelf"});
        AnimatorStateTransition t;
        std::string to = Text(j, "to", where);
        t.destination = -1;
        // Only the short name matches here, not "Layer.State". Names are unique within the layer
        // by now, so the loop needs no early exit.
        for (size_t i = 0; i < stateNames.size(); ++i)
            if (stateNames[i] == to) t.destination = static_cast<int>(i);
        if (t.destination < 0) Fail(where, "no state '" + to + "' in this layer");
        const Json& conds = List(j, "conditions", where);
        for (size_t i = 0; i < conds.size(); ++i)
            t.conditions.push_back(Condition(conds[i], where + ".conditions[" + std::to_string(i) + "]"));
        t.hasExitTime = Flag(j, "hasExitTime", where, false);
        t.exitTime = Number(j, "exitTime", where, 1);
        t.duration = Number(j, "duration", where, 0);
        t.offset = Number(j, "offset", where, 0);
        t.canTransitionToSelf = Flag(j, "canTransitionToSelf", where, true);
        // Zero is allowed for both. The offset has no range check and is stored as written.
        if (t.duration < 0 || t.exitTime < 0) Fail(where, "duration and exitTime must be 0 or more");
        return t;
    }

    void Layer(const Json& j, const std::string& where) {
        Keys(j, where, {"name", "defaultState", "states", "anyStateTransitions"});
        AnimatorControllerLayer layer;
        layer.name = j.contains("name") ? Text(j, "name", where) : "Base Layer";
        const Json& states = List(j, "states", where);
        if (states.empty()) Fail(where, "a layer needs at least one state");
        Json names = Json::array();
        // A first pass over the names alone, since a transition may lead to a state further down:
        // with states Idle and Run, Idle's transition to Run must resolve to 1 before Run itself
        // has been built.
        for (size_t i = 0; i < states.size(); ++i) {
            std::string at = where + ".states[" + std::to_string(i) + "]";
            Keys(states[i], at, {"name", "clip", "speed", "speedParameter", "transitions", "behaviours"});
            std::string n = Text(states[i], "name", at);
            for (auto& other : names)
                if (other == n) Fail(at, "state '" + n + "' is declared twice");
            names.push_back(n);
        }
        for (size_t i = 0; i < states.size(); ++i) {
            const Json& s = states[i];
            std::string at = where + ".states[" + std::to_string(i) + "]";
            AnimatorState st;
            st.name = names[i].get<std::string>();
            st.nameHash = StringToHash(st.name);
            // Hashes the same "Layer.State" text that FindState compares, so lookups by text and
            // by hash agree. The layer's name must be settled before this point.
            st.fullPathHash = StringToHash(layer.name + "." + st.name);
            // A state may have no clip, by leaving the key out or setting it to null. A path that
            // is given must load, and that happens right here, as part of loading the controller.
            if (s.contains("clip") && !s["clip"].is_null()) {
                std::string path = Text(s, "clip", at);
                st.clip = Resources::Load<AnimationClip>(path);
                if (!st.clip) Fail(at, "no animation clip '" + path + "'");
            }
            st.speed = Number(s, "speed", at, 1);
            if (s.contains("speedParameter")) {
                std::string p = Text(s, "speedParameter", at);
                st.speedParameter = c_.FindParameter(p);
                // The test for -1 comes first so that the short circuit keeps a failed lookup from
                // being used as an index.
                if (st.speedParameter < 0 || c_.parameters[static_cast<size_t>(st.speedParameter)].type !=
                                                 AnimatorControllerParameterType::Float)
                    Fail(at, "speedParameter '" + p + "' is not a Float parameter");
            }
            const Json& ts = List(s, "transitions", at);
            for (size_t k = 0; k < ts.size(); ++k)
                st.transitions.push_back(
                    Transition(ts[k], at + ".transitions[" + std::to_string(k) + "]", names));
            const Json& bs = List(s, "behaviours", at);
            for (size_t k = 0; k < bs.size(); ++k) {
                std::string bat = at + ".behaviours[" + std::to_string(k) + "]";
                StateBehaviourEntry b;
                // The whole entry is kept, "type" included, and its other keys are not checked
                // here. For the short form the settings are just the name string.
                b.settings = bs[k];
                if (bs[k].is_string())
                    b.type = bs[k].get<std::string>();
                else if (bs[k].is_object())
                    b.type = Text(bs[k], "type", bat);
                else
                    Fail(bat, "a behaviour is a name or {\"type\": name, ...}");
                // The behaviour type must already be registered when the controller loads, or the
                // load fails.
                if (!StateMachineBehaviours::Find(b.type))
                    Fail(bat, "unknown state behaviour '" + b.type + "'");
                st.behaviours.push_back(std::move(b));
            }
            layer.states.push_back(std::move(st));
        }
        // Has to follow the loop above, because FindState searches the finished layer.states. It
        // therefore accepts "Layer.State" as well as the short name. Without the key, the layer
        // keeps its initial defaultState.
        if (j.contains("defaultState")) {
            std::string d = Text(j, "defaultState", where);
            layer.defaultState = layer.FindState(d);
            if (layer.defaultState < 0) Fail(where, "no default state '" + d + "'");
        }
        const Json& any = List(j, "anyStateTransitions", where);
        for (size_t k = 0; k < any.size(); ++k)
            layer.anyStateTransitions.push_back(
                Transition(any[k], where + ".anyStateTransitions[" + std::to_string(k) + "]", names));
        c_.layers.push_back(std::move(layer));
    }

private:
    AnimatorController& c_;
    std::string file_;
};

// The bool exists only so that its initialiser runs the registration during static initialisation,
// without any explicit call.
const bool kControllerLoader = [] {
    Resources::RegisterLoader<AnimatorController>(
        {".controller.json"}, [](const std::filesystem::path& f, const std::string&) {
            std::string file = f.string();
            return AnimatorController::FromJson(Content::ParseFile(f), file);
        });
    return true;
}();

}  // namespace

// The controller is held by a shared_ptr from the start, so when the reader throws, the
// half-filled object is released with it.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& j, const std::string& file) {
    auto c = std::make_shared<AnimatorController>();
    ControllerReader r(*c, file);
    r.Keys(j, "controller", {"parameters", "layers"});
    const Json& params = r.List(j, "parameters", "controller");
    for (size_t i = 0; i < params.size(); ++i)
        r.Parameter(params[i], "parameters[" + std::to_string(i) + "]");
    const Json& layers = r.List(j, "layers", "controller");
    // A missing "layers" key arrives here as an empty list and fails too, while missing
    // "parameters" simply means there are none.
    if (layers.empty()) r.Fail("controller", "a controller needs at least one layer");
    for (size_t i = 0; i < layers.size(); ++i) r.Layer(layers[i], "layers[" + std::to_string(i) + "]");
    return c;
}

}  // namespace engine
