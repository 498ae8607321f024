/*
 * Turns clip JSON into an AnimationClip and answers timing questions about it. FromJson walks the
 * curves, assets and events in turn, using ClipReader to read values and to report the first
 * problem with its place in the file. Field and method names are checked against the type registry
 * while loading, so the component types must be registered before a clip is read. Keys and events
 * end up sorted by time, and the latest of them gives the default length. At the end a loader is
 * registered so that Resources can load such files.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Content.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// Holds just the file name, which goes in front of each error; the caller passes the place inside
// the file as `where`, for example "curves[2].keys[0]".
class ClipReader {
public:
    explicit ClipReader(std::string file) : file_(std::move(file)) {}

    // Being noreturn, it lets the checks below carry on without an else, and lets Mode end in a
    // call to it without returning a value.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw ContentError(file_ + ": " + where + ": " + what);
    }

    // The fallback covers an absent key only. A key that is present with another kind of value,
    // null included, is an error.
    float Number(const Json& j, const char* key, const std::string& where, float fallback,
                 bool required = false) const {
        if (!j.contains(key)) {
            if (required) Fail(where, std::string("missing \"") + key + "\"");
            return fallback;
        }
        if (!j[key].is_number())
            Fail(where, std::string("\"") + key + "\" must be a number, got " + j[key].dump());
        return j[key].get<float>();
    }

    // An optional text that is absent becomes "", which for "path" means the animated object
    // itself.
    std::string Text(const Json& j, const char* key, const std::string& where, bool required = true) const {
        if (!j.contains(key)) {
            if (required) Fail(where, std::string("missing \"") + key + "\"");
            return {};
        }
        if (!j[key].is_string())
            Fail(where, std::string("\"") + key + "\" must be text, got " + j[key].dump());
        return j[key].get<std::string>();
    }

    // Checks the target names a field a curve can drive, and fills in how to reach it.
    void Target(FloatCurveBinding& c, const std::string& where) const {
        // Splits at the first dot: "color.a" gives base "color" and channel 3, while "active" has
        // no dot, so the whole text is the base and the channel stays -1.
        size_t dot = c.field.find('.');
        std::string base = c.field.substr(0, dot);
        std::string chan = dot == std::string::npos ? "" : c.field.substr(dot + 1);
        int channel = -1;
        if (chan == "x" || chan == "r")
            channel = 0;
        else if (chan == "y" || chan == "g")
            channel = 1;
        else if (chan == "z" || chan == "b")
            channel = 2;
        else if (chan == "w" || chan == "a")
            channel = 3;
        else if (!chan.empty())
            Fail(where, "unknown channel '" + chan + "' in field '" + c.field + "'");
        c.fieldName = base;
        // The -1 for "no channel" is used only for the checks here. The stored index is 0 in that
        // case, and the kind tells whether the index counts.
        c.channel = std::max(channel, 0);
        if (c.type == "GameObject") {
            if (c.field != "active")
                Fail(where, "GameObject curves drive only \"active\", not '" + c.field + "'");
            c.kind = CurveTargetKind::Active;
            return;
        }
        if (c.type == "Transform") {
            if (base == "localPosition")
                c.kind = CurveTargetKind::LocalPosition;
            else if (base == "localEulerAngles")
                c.kind = CurveTargetKind::LocalEulerAngles;
            else if (base == "localScale")
                c.kind = CurveTargetKind::LocalScale;
            else
                Fail(where, "Transform curves drive localPosition, localEulerAngles or localScale, not '" +
                                c.field + "'");
            // Channel 3 (w or a) is refused along with a missing channel, since these transform
            // fields have three components.
            if (channel < 0 || channel > 2)
                Fail(where, "Transform field '" + c.field + "' needs a channel x, y or z");
            return;
        }
        // Looking the type and field up now makes a misspelt name fail at load, with its place in
        // the file, instead of during playback.
        const TypeInfo* type = TypeRegistry::Get().Find(c.type);
        if (!type || !type->isComponent) Fail(where, "unknown component type '" + c.type + "'");
        const FieldInfo* f = type->FindField(base);
        if (!f) Fail(where, c.type + " has no field '" + base + "'");
        // A plain field must be settable as one number, and a field with a channel must be
        // settable by channel; the kind records which of the two ways applies.
        if (channel < 0) {
            if (!f->setFloat)
                Fail(where,
                     c.type + "." + base + " is not a number; name a channel such as '" + base + ".x'");
            c.kind = CurveTargetKind::Number;
        } else {
            if (!f->setChannel) Fail(where, c.type + "." + base + " has no channels");
            c.kind = CurveTargetKind::Channel;
        }
    }

    // Reads the keys in file order, each starting with the curve's interpolation. [0.25, true] and
    // {"time": 0.25, "value": 1} give the same time and value.
    std::vector<Keyframe> Keys(const Json& list, KeyInterpolation mode, const std::string& where) const {
        if (!list.is_array() || list.empty()) Fail(where, "\"keys\" must be a list of keys");
        std::vector<Keyframe> keys;
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& k = list[i];
            std::string at = where + ".keys[" + std::to_string(i) + "]";
            Keyframe key;
            key.interpolation = mode;
            if (k.is_array()) {
                if (k.size() != 2 || !k[0].is_number() || !(k[1].is_number() || k[1].is_boolean()))
                    Fail(at, "a key is [time, value] or {\"time\", \"value\"}, got " + k.dump());
                key.time = k[0].get<float>();
                // True and false become 1 and 0, so on/off fields use the same float curve as
                // numbers.
                key.value = k[1].is_boolean() ? (k[1].get<bool>() ? 1.0f : 0.0f) : k[1].get<float>();
            } else if (k.is_object()) {
                key.time = Number(k, "time", at, 0, true);
                if (k.contains("value") && k["value"].is_boolean())
                    key.value = k["value"].get<bool>() ? 1.0f : 0.0f;
                else
                    key.value = Number(k, "value", at, 0, true);
                // One written tangent is enough to make the key a cubic; the other is then 0.
                if (k.contains("in") || k.contains("out")) {
                    key.interpolation = KeyInterpolation::Hermite;
                    key.inTangent = Number(k, "in", at, 0);
                    key.outTangent = Number(k, "out", at, 0);
                }
                // Read after the tangents, so an interpolation written on the key wins over the
                // cubic they imply.
                if (k.contains("interpolation")) key.interpolation = Mode(k["interpolation"], at);
            } else {
                Fail(at, "a key is [time, value] or {\"time\", \"value\"}, got " + k.dump());
            }
            if (!std::isfinite(key.time) || key.time < 0) Fail(at, "a key time must be 0 or more");
            keys.push_back(key);
        }
        // This has to happen before AnimationCurve sorts the keys, because SmoothTangents matches
        // keys[i] with list[i]. It depends on the curve's own mode: a lone "smooth" key in a
        // linear curve keeps the tangents it has, 0 if none were written.
        if (mode == KeyInterpolation::Hermite) SmoothTangents(keys, list);
        return keys;
    }

    KeyInterpolation Mode(const Json& j, const std::string& where) const {
        // A value that is not text becomes "", matches none of the names and so ends in the same
        // error.
        std::string m = j.is_string() ? j.get<std::string>() : "";
        if (m == "linear") return KeyInterpolation::Linear;
        if (m == "constant") return KeyInterpolation::Constant;
        if (m == "smooth") return KeyInterpolation::Hermite;
        Fail(where, "interpolation is \"linear\", \"constant\" or \"smooth\", got " + j.dump());
    }

private:
    // "smooth" keys without written tangents take the slope between their neighbours.
    static void SmoothTangents(std::vector<Keyframe>& keys, const Json& list) {
        // The keys may still be out of order, so neighbours are searched for by time. For keys (0,
        // 0), (1, 2) and (2, 2) the middle slope is (2 - 0) / (2 - 0) = 1.
        for (size_t i = 0; i < keys.size(); ++i) {
            const Json& k = list[i];
            if (k.is_object() && (k.contains("in") || k.contains("out"))) continue;
            const Keyframe* prev = nullptr;
            const Keyframe* next = nullptr;
            for (auto& o : keys) {
                // The comparisons are strict, so keys at the same time are not neighbours and the
                // time difference divided by below is above 0.
                if (o.time < keys[i].time && (!prev || o.time > prev->time)) prev = &o;
                if (o.time > keys[i].time && (!next || o.time < next->time)) next = &o;
            }
            // The first and last keys lack a neighbour on one side and stay flat, so the curve
            // eases out of its start and into its end.
            float slope = 0;
            if (prev && next) slope = (next->value - prev->value) / (next->time - prev->time);
            keys[i].inTangent = keys[i].outTangent = slope;
        }
    }

    std::string file_;
};

}  // namespace

// With keys at 0 and 0.1, a time of 0.05 gives index 0 and 0.1 gives index 1. Among keys at the
// same time the last one wins. The result is 0 for an empty list too, so a caller indexing with it
// needs at least one key, which FromJson ensures.
int AssetCurveBinding::KeyAt(float time) const {
    int found = 0;
    for (int i = 0; i < static_cast<int>(keys.size()); ++i)
        if (keys[static_cast<size_t>(i)].time <= time) found = i;
    return found;
}

// Fills every form of the argument at once, so one event can serve methods with different
// signatures.
MethodArg AnimationEvent::Arg() const {
    MethodArg a;
    a.kind = ArgKind::Event;
    a.s = data.stringParameter;
    a.i = data.intParameter;
    a.f = data.floatParameter;
    a.b = data.intParameter != 0;
    return a;
}

float AnimationClip::SampleTime(double t) const {
    // Also keeps the loop case below from dividing by zero.
    if (length <= 0) return 0;
    // For a length of 0.25 and t = 0.6, floor(2.4) = 2 passes are taken off, leaving 0.1. A
    // negative t wraps too: -0.05 gives 0.2. A t of exactly one length gives 0, the start of the
    // next pass.
    if (loop) return static_cast<float>(t - std::floor(t / length) * length);
    return static_cast<float>(std::clamp(t, 0.0, static_cast<double>(length)));
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& j, const std::string& file,
                                                       const std::string& name) {
    ClipReader r(file);
    if (!j.is_object()) r.Fail("clip", "expected an object");
    // Refusing unknown keys catches a misspelt "events", which would otherwise leave a clip
    // silently without any.
    for (auto& [key, value] : j.items())
        if (key != "name" && key != "length" && key != "loop" && key != "curves" && key != "assets" &&
            key != "events")
            r.Fail("clip", "unknown key '" + key + "'");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = j.contains("name") ? r.Text(j, "name", "clip") : name;
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) r.Fail("clip", "\"loop\" must be true or false");
        clip->loop = j["loop"].get<bool>();
    }
    // The latest key or event time seen so far, which becomes the length if the file gives none.
    float last = 0;
    if (j.contains("curves")) {
        const Json& list = j["curves"];
        if (!list.is_array()) r.Fail("curves", "expected a list");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string where = "curves[" + std::to_string(i) + "]";
            const Json& c = list[i];
            if (!c.is_object()) r.Fail(where, "expected an object");
            FloatCurveBinding b;
            b.path = r.Text(c, "path", where, false);
            b.type = r.Text(c, "type", where);
            b.field = r.Text(c, "field", where);
            r.Target(b, where);
            KeyInterpolation mode =
                c.contains("interpolation") ? r.Mode(c["interpolation"], where) : KeyInterpolation::Linear;
            // An object is either active or not, so values between the keys would mean nothing;
            // this replaces whatever interpolation the curve asked for.
            if (b.kind == CurveTargetKind::Active) mode = KeyInterpolation::Constant;
            if (!c.contains("keys")) r.Fail(where, "missing \"keys\"");
            b.curve = AnimationCurve(r.Keys(c["keys"], mode, where));
            last = std::max(last, b.curve.EndTime());
            clip->curves.push_back(std::move(b));
        }
    }
    if (j.contains("assets")) {
        const Json& list = j["assets"];
        if (!list.is_array()) r.Fail("assets", "expected a list");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string where = "assets[" + std::to_string(i) + "]";
            const Json& c = list[i];
            if (!c.is_object()) r.Fail(where, "expected an object");
            AssetCurveBinding b;
            b.path = r.Text(c, "path", where, false);
            b.type = r.Text(c, "type", where);
            b.field = r.Text(c, "field", where);
            const TypeInfo* type = TypeRegistry::Get().Find(b.type);
            if (!type || !type->isComponent) r.Fail(where, "unknown component type '" + b.type + "'");
            if (!type->FindField(b.field)) r.Fail(where, b.type + " has no field '" + b.field + "'");
            if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty())
                r.Fail(where, "\"keys\" must be a list of keys");
            for (size_t k = 0; k < c["keys"].size(); ++k) {
                const Json& key = c["keys"][k];
                std::string at = where + ".keys[" + std::to_string(k) + "]";
                if (!key.is_object()) r.Fail(at, "expected {\"time\", \"asset\"}");
                AssetKey ak;
                ak.time = r.Number(key, "time", at, 0, true);
                if (!key.contains("asset") || !(key["asset"].is_string() || key["asset"].is_null()))
                    r.Fail(at, "\"asset\" must be a resource path or null");
                // A null asset leaves the string empty, the value for "no asset".
                if (key["asset"].is_string()) ak.asset = key["asset"].get<std::string>();
                b.keys.push_back(std::move(ak));
            }
            // KeyAt and the use of back() below rely on this order. Being stable, the sort keeps
            // keys at the same time in file order, so the later one in the file takes effect.
            std::stable_sort(b.keys.begin(), b.keys.end(),
                             [](auto& a, auto& c2) { return a.time < c2.time; });
            last = std::max(last, b.keys.back().time);
            clip->assetCurves.push_back(std::move(b));
        }
    }
    if (j.contains("events")) {
        const Json& list = j["events"];
        if (!list.is_array()) r.Fail("events", "expected a list");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string where = "events[" + std::to_string(i) + "]";
            const Json& e = list[i];
            if (!e.is_object()) r.Fail(where, "expected an object");
            AnimationEvent ev;
            ev.time = r.Number(e, "time", where, 0, true);
            ev.function = r.Text(e, "function", where);
            ev.data.stringParameter = r.Text(e, "string", where, false);
            ev.data.floatParameter = r.Number(e, "float", where, 0);
            if (e.contains("int")) {
                if (!e["int"].is_number_integer()) r.Fail(where, "\"int\" must be a whole number");
                ev.data.intParameter = e["int"].get<int>();
            }
            // The object that will play the clip is not known here, so a method found on any
            // component type is accepted. This catches misspelt names, not a component missing
            // from the object.
            bool known = false;
            for (const TypeInfo* t : TypeRegistry::Get().All())
                if (t->isComponent && t->FindMethod(ev.function)) known = true;
            if (!known)
                r.Fail(where, "no component type has a method '" + ev.function + "' that content can call");
            last = std::max(last, ev.time);
            clip->events.push_back(std::move(ev));
        }
        // Events at the same time keep their file order.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](auto& a, auto& b) { return a.time < b.time; });
    }
    // A written length replaces the computed one and may be shorter: with 0.2 and a last key at
    // 0.25, SampleTime never goes past 0.2, so that key is not reached.
    clip->length = r.Number(j, "length", "clip", last);
    if (clip->length < 0) r.Fail("clip", "\"length\" must be 0 or more");
    return clip;
}

namespace {
// The constant exists to run the lambda during static initialization, which registers the loader
// without any call from elsewhere.
const bool kClipLoader = [] {
    Resources::RegisterLoader<AnimationClip>({".anim.json"}, [](const std::filesystem::path& f,
                                                                const std::string& path) {
        std::string file = f.string();
        // The default name is the part after the last slash: "Camera/shake" gives "shake". Without
        // a slash, npos + 1 wraps to 0 and the whole path is used.
        return AnimationClip::FromJson(Content::ParseFile(f), file, path.substr(path.find_last_of('/') + 1));
    });
    return true;
}();
}  // namespace

}  // namespace engine
