/*
 * Describes engine types at run time and uses those descriptions to move fields and event
 * listeners between JSON and C++ objects. Readers receive a LoadContext, which knows the current
 * file, object and field, so a failure can name its place. Listener targets are looked up in
 * deferred fixups, while listener types and methods are checked at once, so types must be
 * registered before content naming them is read. When an event fires, InvokePersistent finds the
 * component and method again by name.
 */
#include "engine/core/Registry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// ---------------------------------------------------------------- registry

TypeRegistry& TypeRegistry::Get() {
    // Built on the first call, so the registry is ready even for code that runs during static
    // initialisation.
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    // Content refers to types by name, so a second type under the same name would be ambiguous.
    if (byName_.count(info.name)) throw std::logic_error("type registered twice: " + info.name);
    // Each TypeInfo gets its own allocation: the maps and callers hold its address, which must
    // survive growth of types_.
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo* t = types_.back().get();
    byName_[t->name] = t;
    byType_.emplace(t->type, t);
    return *t;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

// The base is looked up at each call instead of being stored as a pointer, so a derived type can
// be registered before its base. The result is null for a type without a base and for a base that
// is not registered.
const TypeInfo* TypeInfo::Base() const { return baseType ? TypeRegistry::Get().Find(*baseType) : nullptr; }

bool TypeInfo::IsA(const TypeInfo& other) const {
    // A type counts as its own kind, since the walk starts at this. Comparing addresses works
    // because the registry hands out its single stored instance.
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == &other) return true;
    return false;
}

bool TypeInfo::IsA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t->name == typeName) return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view field, const TypeInfo** declaring) const {
    // Walks from the derived type towards the base, so a derived field hides a base field of the
    // same name. declaring may be null; otherwise it receives the type that lists the field.
    for (const TypeInfo* t = this; t; t = t->Base())
        for (auto& f : t->fields)
            if (f.name == field) {
                if (declaring) *declaring = t;
                return &f;
            }
    return nullptr;
}

// Same search order as FindField. InvokePersistent needs declaring because an inherited method has
// to be called on the base type that registered it.
const MethodInfo* TypeInfo::FindMethod(std::string_view method, const TypeInfo** declaring) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (auto& m : t->methods)
            if (m.name == method) {
                if (declaring) *declaring = t;
                return &m;
            }
    return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const TypeInfo&, const FieldInfo&)>& visit) const {
    // Base fields come first. In WriteStruct a derived field therefore overwrites a base field of
    // the same name, the same one that FindField would pick.
    if (const TypeInfo* b = Base()) b->ForEachField(visit);
    for (auto& f : fields) visit(*this, f);
}

// ---------------------------------------------------------------- load context

void LoadContext::Fail(const std::string& what) const {
    // Builds "file: object: field: message", leaving out an empty object or field. It ends in a
    // throw, so callers go on without handling the bad case themselves.
    std::string where = file;
    if (!objectPath.empty()) where += ": " + objectPath;
    if (!field.empty()) where += ": " + field;
    throw ContentError(where + ": " + what);
}

GameObject* LoadContext::ResolvePath(const std::string& path) const {
    if (path == ".") return self;
    if (path == "/") return templateRoot;
    std::string_view rest = path;
    // "Root/Door/Lock" is split into "Root", matched against the top-level objects, and
    // "Door/Lock", searched below it. Without a slash, the first top-level object of that name is
    // the answer.
    size_t slash = rest.find('/');
    std::string_view first = rest.substr(0, slash);
    for (GameObject* top : topLevel) {
        if (top->name() != first) continue;
        if (slash == std::string_view::npos) return top;
        // If the rest is not found here, the loop goes on, as another top-level object may have
        // the same name.
        if (Transform* t = top->transform()->Find(rest.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

void LoadContext::Defer(std::function<void(LoadContext&)> fix) {
    // Keep where we are so that an error found later still names the right place.
    std::string obj = objectPath, fld = field;
    GameObject* holder = self;
    // The fixup captures this context by pointer, so the context must stay in place until the
    // fixups have run. self is put back too, because "." resolves to it.
    fixups.push_back([this, fix = std::move(fix), obj, fld, holder] {
        objectPath = obj;
        field = fld;
        self = holder;
        fix(*this);
    });
}

bool MethodArgFromJson(const Json& j, MethodArg& a) {
    // Clears values left from earlier use; a JSON null then succeeds with kind None.
    a = {};
    if (j.is_null()) return true;
    if (j.is_boolean()) {
        a.kind = ArgKind::Bool;
        a.b = j.get<bool>();
    } else if (j.is_number_integer()) {
        // Integers must be tested before is_number(), which is true for them as well.
        a.kind = ArgKind::Int;
        a.i = j.get<int>();
        // An integer fills the float and bool forms too, so 1 works for SetActive just as true
        // does. A fractional number fills only f.
        a.f = static_cast<float>(a.i);
        a.b = a.i != 0;
    } else if (j.is_number()) {
        a.kind = ArgKind::Float;
        a.f = j.get<float>();
    } else if (j.is_string()) {
        a.kind = ArgKind::String;
        a.s = j.get<std::string>();
    } else {
        return false;
    }
    return true;
}

namespace detail {

Object* ResolveRef(const std::string& path, const std::type_info& type, LoadContext& ctx) {
    GameObject* go = ctx.ResolvePath(path);
    if (!go) ctx.Fail("no object at '" + path + "'");
    // A GameObject is not in its own component list, so this case is settled before the search.
    if (type == typeid(GameObject)) return go;
    for (auto& c : go->components()) {
        const TypeInfo* info = c->Type();
        const TypeInfo* wanted = TypeRegistry::Get().Find(type);
        // The cast accepts subclasses of Transform whether or not they are registered; other types
        // depend on the registry's IsA.
        if (type == typeid(Transform) && dynamic_cast<Transform*>(c.get())) return c.get();
        // A reference to plain Component takes the first one in the list.
        if (type == typeid(Component)) return c.get();
        if (info && wanted && info->IsA(*wanted)) return c.get();
    }
    const TypeInfo* wanted = TypeRegistry::Get().Find(type);
    ctx.Fail("object '" + path + "' has no " + (wanted ? wanted->name : std::string(type.name())));
}

std::string RefText(const Object* target) {
    if (auto* go = dynamic_cast<const GameObject*>(target)) return go->Path();
    if (auto* c = dynamic_cast<const Component*>(target))
        return c->gameObject()->Path() + " (" + (c->Type() ? c->Type()->name : "component") + ")";
    // A null target ends here as well, since dynamic_cast on a null pointer gives null.
    return "?";
}

float ReadComponent(const Json& j, size_t i, LoadContext& ctx) {
    // Callers check the array's size first, so i is within range here.
    if (!j[i].is_number()) ctx.Fail("expected numbers, got " + j.dump());
    return j[i].get<float>();
}

void ReadStruct(const TypeInfo* info, const char* typeName, const Json& j, void* out, LoadContext& ctx) {
    if (!info) ctx.Fail(std::string("record type not registered: ") + typeName);
    if (!j.is_object()) ctx.Fail("expected an object for " + info->name + ", got " + j.dump());
    // Kept so that nested errors show the whole route: key "x" inside field "spawn" becomes
    // "spawn.x". Each key is joined to outer, not to the previous key, and the old value is put
    // back at the end.
    std::string outer = ctx.field;
    for (auto& [key, value] : j.items()) {
        // Only keys present in the JSON are read; the other members of out keep their values. An
        // unknown key is an error, which exposes misspelt names.
        const FieldInfo* f = info->FindField(key);
        if (!f) ctx.Fail("unknown field '" + key + "' of " + info->name);
        ctx.field = outer + "." + key;
        f->read(out, value, ctx);
    }
    ctx.field = outer;
}

Json WriteStruct(const TypeInfo* info, const void* v) {
    Json j = Json::object();
    // An unregistered type is written as an empty object, whereas ReadStruct fails on it.
    if (!info) return j;
    info->ForEachField([&](const TypeInfo&, const FieldInfo& f) { j[f.name] = f.write(v); });
    return j;
}

static MethodArg ArgFromJson(const Json& j, LoadContext& ctx) {
    MethodArg a;
    if (!MethodArgFromJson(j, a))
        ctx.Fail("a listener argument is a number, text or true/false, got " + j.dump());
    return a;
}

void ReadListeners(const Json& j, std::vector<PersistentListener>& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of listeners, got " + j.dump());
    out.clear();
    // Sized once, before the loop: the fixups below keep pointers to these elements, and growing
    // the vector would leave them dangling. For the same reason out must not be resized or moved
    // until the fixups have run.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        if (!e.is_object() || !e.contains("target") || !e.contains("method"))
            ctx.Fail("a listener needs \"target\" and \"method\", got " + e.dump());
        PersistentListener& l = out[i];
        l.type = e.value("type", std::string("GameObject"));
        l.method = e["method"].get<std::string>();
        l.dynamic = e.value("dynamic", false);
        if (e.contains("arg")) l.arg = ArgFromJson(e["arg"], ctx);
        if (l.type == "GameObject") {
            // InvokePersistent calls SetActive for this type without looking at the method name,
            // so any other name has to be refused here.
            if (l.method != "SetActive") ctx.Fail("GameObject listeners can only call SetActive");
        } else {
            const TypeInfo* t = TypeRegistry::Get().Find(l.type);
            if (!t) ctx.Fail("unknown component type '" + l.type + "' in a listener");
            // Checked while loading, so a misspelt method is reported with its place in the
            // content and not when the event fires.
            const MethodInfo* m = t->FindMethod(l.method);
            if (!m) ctx.Fail(l.type + " has no method '" + l.method + "' that content can call");
            if (m->arg == ArgKind::Object && !l.dynamic)
                ctx.Fail(l.type + "." + l.method +
                         " takes an object, which only the event can pass: add \"dynamic\": true");
        }
        std::string path = e["target"].get<std::string>();
        PersistentListener* target = &l;
        // The lookup waits so that a target may be created after this listener is read. path is
        // copied into the fixup because the local string is gone by then.
        ctx.Defer([target, path](LoadContext& c) {
            GameObject* go = c.ResolvePath(path);
            if (!go) c.Fail("no listener target at '" + path + "'");
            target->target = go;
        });
    }
}

Json WriteListeners(const std::vector<PersistentListener>& v) {
    Json a = Json::array();
    for (auto& l : v)
        a.push_back({{"target", l.target ? l.target->Path() : std::string()},
                     {"type", l.type},
                     {"method", l.method}});
    return a;
}

void InvokePersistent(const PersistentListener& l, const MethodArg* dynamicArg) {
    GameObject* go = l.target.get();
    // Without a target the event passes this listener by, with no warning.
    if (!go) return;
    // The event's own argument is used only if the listener asks for it and the event supplies
    // one; otherwise the argument from the content applies.
    const MethodArg& arg = (l.dynamic && dynamicArg) ? *dynamicArg : l.arg;
    if (l.type == "GameObject") {
        go->SetActive(arg.b);
        return;
    }
    for (auto& c : go->components()) {
        const TypeInfo* t = c->Type();
        // IsA lets a listener that names a base type reach a derived component. The first
        // component with the method takes the call, and later matches are not called.
        if (!t || !t->IsA(l.type)) continue;
        const TypeInfo* declaring = nullptr;
        if (const MethodInfo* m = t->FindMethod(l.method, &declaring)) {
            // Owner gives the component as the declaring type, which for an inherited method is a
            // base and not the component's own type.
            m->invoke(declaring->Owner(*c), arg);
            return;
        }
    }
    // Loading checks that the type has the method, not that the target carries such a component,
    // so this can still happen.
    Log::Warning("Listener target " + go->Path() + " has no " + l.type + "." + l.method);
}

}  // namespace detail

// ---------------------------------------------------------------- value types

void FieldTraits<Vector2>::Read(const Json& j, Vector2& v, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 2) ctx.Fail("expected [x, y], got " + j.dump());
    v = {detail::ReadComponent(j, 0, ctx), detail::ReadComponent(j, 1, ctx)};
}

void FieldTraits<Vector3>::Read(const Json& j, Vector3& v, LoadContext& ctx) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3))
        ctx.Fail("expected [x, y] or [x, y, z], got " + j.dump());
    // Two numbers are enough for flat placement; z becomes 0.
    v = {detail::ReadComponent(j, 0, ctx), detail::ReadComponent(j, 1, ctx),
         j.size() == 3 ? detail::ReadComponent(j, 2, ctx) : 0.0f};
}

void FieldTraits<Quaternion>::Read(const Json& j, Quaternion& q, LoadContext& ctx) {
    // A single number is a turn about z in degrees: 90 means the same as [0, 0, 90].
    if (j.is_number()) {
        q = Quaternion::Euler(0, 0, j.get<float>());
        return;
    }
    Vector3 e;
    FieldTraits<Vector3>::Read(j, e, ctx);
    q = Quaternion::Euler(e);
}

Json FieldTraits<Quaternion>::Write(const Quaternion& q) {
    Vector3 e = q.EulerAngles();
    // A turn about z alone is written as one number, a form that Read accepts.
    if (e.x == 0 && e.y == 0) return e.z;
    return Json::array({e.x, e.y, e.z});
}

void FieldTraits<Color>::Read(const Json& j, Color& c, LoadContext& ctx) {
    if (j.is_string()) {
        if (!Color::TryParseHex(j.get<std::string>().c_str(), c)) ctx.Fail("not a colour: " + j.dump());
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        ctx.Fail("expected \"#rrggbb\" or [r, g, b, a], got " + j.dump());
    // Three numbers give an opaque colour. Numbers are taken as they are, without clamping or
    // division by 255.
    c = {detail::ReadComponent(j, 0, ctx), detail::ReadComponent(j, 1, ctx), detail::ReadComponent(j, 2, ctx),
         j.size() == 4 ? detail::ReadComponent(j, 3, ctx) : 1.0f};
}

Json FieldTraits<Color>::Write(const Color& c) {
    // Clamping first keeps each channel within two hex digits: 0.5 becomes 127.5, rounds to 128
    // and prints as 80, while 1.7 prints as ff.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

void FieldTraits<Rect>::Read(const Json& j, Rect& r, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 4) ctx.Fail("expected [x, y, width, height], got " + j.dump());
    r = {detail::ReadComponent(j, 0, ctx), detail::ReadComponent(j, 1, ctx), detail::ReadComponent(j, 2, ctx),
         detail::ReadComponent(j, 3, ctx)};
}

// The transform's placement, read from an object's "transform" entry.
RADISH_COMPONENT(Transform, Component) {
    // These are the local values, relative to the parent. Each is read and written in the JSON
    // form its FieldTraits defines, so rotation may be one number or a list.
    t.Property<Vector3>("position", &Transform::localPosition, &Transform::SetLocalPosition)
        .Property<Quaternion>("rotation", &Transform::localRotation, &Transform::SetLocalRotation)
        .Property<Vector3>("scale", &Transform::localScale, &Transform::SetLocalScale);
}

}  // namespace engine
