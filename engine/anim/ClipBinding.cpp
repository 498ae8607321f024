/*
 * Looks up the target of each clip curve below a root object, writes sampled values into those
 * targets, and delivers clip events by method name. The constructor does the path, component and
 * field lookups once; Apply reuses the stored handles and pointers, so objects added later are not
 * picked up. Events do not need a binding: FireClipEvents picks the ones in a playing time range
 * and hands them to SendToComponents. Handles are tested because handlers and activation changes
 * can destroy objects while the work is going on.
 */
#include "engine/anim/ClipBinding.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

GameObject* FindBelow(GameObject* root, const std::string& path) {
    if (path.empty()) return root;
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// The first component of `go` of `typeName`, with the field and the pointer its accessors expect.
Component* FindField(GameObject* go, const std::string& typeName, const std::string& field,
                     const FieldInfo** info, void** owner) {
    // A component of the right type that lacks the field is passed over, so a later one can still
    // match. The owner pointer is taken for the type that declares the field, which may be a base
    // of the component's own type.
    for (auto& c : go->components()) {
        const TypeInfo* t = c->Type();
        if (!t || !t->IsA(typeName)) continue;
        const TypeInfo* declaring = nullptr;
        const FieldInfo* f = t->FindField(field, &declaring);
        if (!f) continue;
        *info = f;
        *owner = declaring->Owner(*c);
        return c.get();
    }
    return nullptr;
}

}  // namespace

ClipBinding::ClipBinding(std::shared_ptr<const AnimationClip> clip, GameObject* root)
    : clip_(std::move(clip)) {
    // The curve pointers stored below point into the clip, which clip_ keeps alive for as long as
    // this binding exists.
    if (!clip_ || !root) return;
    for (auto& c : clip_->curves) {
        Target t;
        t.curve = &c;
        GameObject* go = FindBelow(root, c.path);
        if (go) {
            switch (c.kind) {
                case CurveTargetKind::Active:
                    t.holder = go;
                    break;
                case CurveTargetKind::LocalPosition:
                case CurveTargetKind::LocalEulerAngles:
                case CurveTargetKind::LocalScale:
                    t.holder = go->transform();
                    break;
                case CurveTargetKind::Number:
                case CurveTargetKind::Channel:
                    t.holder = FindField(go, c.type, c.fieldName, &t.field, &t.owner);
                    break;
            }
        }
        // A failed lookup is logged once, here. The target is still stored, with a null holder
        // that Apply skips on each call.
        if (!t.holder)
            Log::Debug("Animation '" + clip_->name + "': nothing to animate at '" + c.path + "' " + c.type +
                       "." + c.field + " below " + root->Path());
        targets_.push_back(t);
    }
    for (auto& c : clip_->assetCurves) {
        AssetTarget t;
        t.curve = &c;
        if (GameObject* go = FindBelow(root, c.path))
            t.holder = FindField(go, c.type, c.field, &t.field, &t.owner);
        assets_.push_back(t);
    }
}

void ClipBinding::Apply(float time) {
    for (auto& t : targets_) {
        Object* h = t.holder.get();
        // The owner pointer does not track the component's lifetime, so it may be used only while
        // this handle still resolves.
        if (!h) continue;
        float v = t.curve->curve.Evaluate(time);
        int ch = t.curve->channel;
        switch (t.curve->kind) {
            case CurveTargetKind::Number:
                t.field->setFloat(t.owner, v);
                break;
            case CurveTargetKind::Channel:
                t.field->setChannel(t.owner, ch, v);
                break;
            case CurveTargetKind::Active: {
                auto* go = static_cast<GameObject*>(h);
                // Exactly 0.5 counts as off. SetActive is called only when the state differs, not
                // on every sample.
                bool on = v > 0.5f;
                if (go->activeSelf() != on) go->SetActive(on);
                break;
            }
            case CurveTargetKind::LocalPosition: {
                auto* tr = static_cast<Transform*>(h);
                // A curve drives one channel, so the vector is read first and the other channels
                // are written back as they were. With (1, 2, 3), channel 1 and value 5, the result
                // is (1, 5, 3).
                Vector3 p = tr->localPosition();
                detail::Channel(p, ch) = v;
                tr->SetLocalPosition(p);
                break;
            }
            case CurveTargetKind::LocalEulerAngles: {
                auto* tr = static_cast<Transform*>(h);
                Vector3 e = tr->localEulerAngles();
                detail::Channel(e, ch) = v;
                tr->SetLocalEulerAngles(e);
                break;
            }
            case CurveTargetKind::LocalScale: {
                auto* tr = static_cast<Transform*>(h);
                Vector3 s = tr->localScale();
                detail::Channel(s, ch) = v;
                tr->SetLocalScale(s);
                break;
            }
        }
    }
    for (auto& t : assets_) {
        if (!t.holder) continue;
        int key = t.curve->KeyAt(time);
        // lastKey starts at -1, so the first key found is written. Between key changes, a value
        // set by other code stays in place.
        if (key == t.lastKey) continue;  // asset fields are written only when the key changes
        t.lastKey = key;
        const std::string& asset = t.curve->keys[static_cast<size_t>(key)].asset;
        LoadContext ctx;
        ctx.file = Resources::PathOf(clip_.get());
        ctx.field = t.curve->type + "." + t.curve->field;
        try {
            // An empty asset name is read as JSON null, not as an asset with an empty name.
            t.field->read(t.owner, asset.empty() ? Json(nullptr) : Json{{"asset", asset}}, ctx);
        } catch (const ContentError& e) {
            Log::Error(std::string("Animation '") + clip_->name + "': " + e.what());
            // Only this curve is dropped, and it stays off until a new binding is made; the other
            // curves keep playing.
            t.holder.reset();  // do not repeat the error every frame
        }
    }
}

bool SendToComponents(GameObject* receiver, const std::string& method, const MethodArg& arg,
                      std::string_view type) {
    // Handlers may add or remove components, so walk a snapshot of handles.
    std::vector<Ref<Component>> comps;
    for (auto& c : receiver->components()) comps.emplace_back(c.get());
    Ref<GameObject> alive(receiver);
    bool found = false;
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c) continue;
        const TypeInfo* t = c->Type();
        if (t && !type.empty() && !t->IsA(type)) continue;
        const TypeInfo* declaring = nullptr;
        const MethodInfo* m = t ? t->FindMethod(method, &declaring) : nullptr;
        if (!m) continue;
        // Set before the call, so a method that destroys the receiver still counts as found.
        found = true;
        m->invoke(declaring->Owner(*c), arg);
        if (!alive) break;
    }
    return found;
}

bool FireClipEvents(const AnimationClip& clip, GameObject* receiver, double from, double to,
                    bool includeFrom) {
    // A backward range fires nothing. True means only that no event destroyed the receiver.
    if (clip.events.empty() || !receiver || to < from) return true;
    Ref<GameObject> alive(receiver);
    auto fire = [&](const AnimationEvent& e) {
        if (!SendToComponents(receiver, e.function, e.Arg()))
            Log::Warning("Animation event '" + e.function + "' of '" + clip.name + "' has no receiver on " +
                         receiver->Path());
        return static_cast<bool>(alive);
    };
    // Frame times summed in floating point fall a hair short of the times written in a clip,
    // so an event counts as reached a little early (and then never again).
    auto inRange = [&](double t) {
        // An event at 0.5 fires in a step ending at 0.499995, since 0.49999 is not past the end.
        // The next step starts at 0.499995 and 0.49999 is not beyond that, so the event does not
        // fire twice.
        return (includeFrom ? t >= from : t - kClipTimeTolerance > from) && t - kClipTimeTolerance <= to;
    };
    // A length of zero also comes here, which keeps it out of the divisions below.
    if (!clip.loop || clip.length <= 0) {
        for (auto& e : clip.events)
            if (inRange(e.time) && !fire(e)) return false;
        return true;
    }
    double len = clip.length;
    // Pass k shifts the event times by k lengths. With length 2 and a range from 3.5 to 4.5,
    // passes 1 and 2 are tried: an event at 0.25 gives 2.25, which is out of range, and 4.25,
    // which fires.
    long long first = static_cast<long long>(std::floor(from / len));
    long long last = static_cast<long long>(std::floor(to / len));
    if (last - first > 64) first = last - 64;  // a huge step: only the latest passes matter
    for (long long k = first; k <= last; ++k)
        for (auto& e : clip.events) {
            double t = e.time + static_cast<double>(k) * len;
            if (inRange(t) && !fire(e)) return false;
        }
    return true;
}

}  // namespace engine
