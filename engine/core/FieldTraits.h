#pragma once
// How field values are read from content, written for the inspector, and copied in clones.
// Included by Registry.h; other modules add specialisations for their own value types.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"

namespace engine {

class GameObject;

// The state of one content file being read: where we are (for error messages) and the
// references to resolve once the whole file has been built.
class LoadContext {
public:
    std::string file;
    std::string objectPath;
    std::string field;
    GameObject* self = nullptr;          // the object that holds the field being read
    GameObject* templateRoot = nullptr;  // the root of the template being built, if any
    std::vector<GameObject*> topLevel;   // a scene's root objects, or the template root's children
    std::vector<std::function<void()>> fixups;

    [[noreturn]] void Fail(const std::string& what) const;
    // "." is the holding object, "/" the template root, anything else a path from the top of the file.
    GameObject* ResolvePath(const std::string& path) const;
    // Queues a reference for resolution after the file is built; errors keep this position.
    void Defer(std::function<void(LoadContext&)> fix);
};

// Arithmetic values and booleans.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    static void Read(const Json& j, T& out, LoadContext& ctx) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) ctx.Fail("expected true or false, got " + j.dump());
            out = j.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            // Whole numbers as integers or as floats (1.0), within what T holds: a number past
            // that is refused, not cut down.
            const bool whole = j.is_number_integer() ||
                               (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>());
            if (!whole) ctx.Fail("expected a whole number, got " + j.dump());
            // 2^digits is the first whole number past T's range, exact as a double.
            const double past = std::ldexp(1.0, std::numeric_limits<T>::digits);
            const bool fits =
                j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>())
                : j.is_number_integer()
                    ? std::in_range<T>(j.get<std::int64_t>())
                    : j.get<double>() < past && j.get<double>() >= (std::is_signed_v<T> ? -past : 0.0);
            if (!fits)
                ctx.Fail("expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) +
                         " to " + std::to_string(std::numeric_limits<T>::max()) + ", got " + j.dump());
            out = j.is_number_float() ? static_cast<T>(j.get<double>()) : j.get<T>();
        } else {
            if (!j.is_number()) ctx.Fail("expected a number, got " + j.dump());
            out = j.get<T>();
        }
    }
    static Json Write(const T& v) { return v; }
    static void Copy(T& d, const T& s, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
    static void Read(const Json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected text, got " + j.dump());
        out = j.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
    static void Copy(std::string& d, const std::string& s, const CloneMap&) { d = s; }
};

// Enumerations: a number, or a name when RADISH_ENUM gave the type its names.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& j, E& out, LoadContext& ctx) {
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<int>());
            return;
        }
        if constexpr (EnumNames<E>::known) {
            if (j.is_string()) {
                int i = 0;
                for (const char* n : EnumNames<E>::names) {
                    if (j.get<std::string>() == n) {
                        out = static_cast<E>(i);
                        return;
                    }
                    ++i;
                }
                ctx.Fail("unknown value " + j.dump());
            }
        }
        ctx.Fail("expected an enumeration value, got " + j.dump());
    }
    static Json Write(const E& v) {
        if constexpr (EnumNames<E>::known) {
            int i = static_cast<int>(v);
            if (i >= 0 && i < static_cast<int>(std::size(EnumNames<E>::names))) return EnumNames<E>::names[i];
        }
        return static_cast<int>(v);
    }
    static void Copy(E& d, const E& s, const CloneMap&) { d = s; }
};

namespace detail {
float ReadComponent(const Json& j, size_t i, LoadContext& ctx);
}

template <>
struct FieldTraits<Vector2> {
    static void Read(const Json& j, Vector2& v, LoadContext& ctx);
    static Json Write(const Vector2& v) { return Json::array({v.x, v.y}); }
    static void Copy(Vector2& d, const Vector2& s, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<Vector3> {
    static void Read(const Json& j, Vector3& v, LoadContext& ctx);
    static Json Write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
    static void Copy(Vector3& d, const Vector3& s, const CloneMap&) { d = s; }
};
// A rotation is its z angle in degrees, or [x, y, z] Euler angles.
template <>
struct FieldTraits<Quaternion> {
    static void Read(const Json& j, Quaternion& q, LoadContext& ctx);
    static Json Write(const Quaternion& q);
    static void Copy(Quaternion& d, const Quaternion& s, const CloneMap&) { d = s; }
};
// A colour is "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
template <>
struct FieldTraits<Color> {
    static void Read(const Json& j, Color& c, LoadContext& ctx);
    static Json Write(const Color& c);
    static void Copy(Color& d, const Color& s, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<Rect> {
    static void Read(const Json& j, Rect& r, LoadContext& ctx);
    static Json Write(const Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }
    static void Copy(Rect& d, const Rect& s, const CloneMap&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list, got " + j.dump());
        out.clear();
        out.resize(j.size());  // sized first: deferred references point into the elements
        std::string field = ctx.field;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            FieldTraits<T>::Read(j[i], out[i], ctx);
        }
        ctx.field = field;
    }
    static Json Write(const std::vector<T>& v) {
        Json a = Json::array();
        for (auto& e : v) a.push_back(FieldTraits<T>::Write(e));
        return a;
    }
    static void Copy(std::vector<T>& d, const std::vector<T>& s, const CloneMap& map) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(d[i], s[i], map);
    }
};

namespace detail {
// The object or component a reference names, or a content error.
Object* ResolveRef(const std::string& path, const std::type_info& type, LoadContext& ctx);
std::string RefText(const Object* target);
}  // namespace detail

// {"ref": "path"}: an object of the same file, or the component of the field's type on it.
template <class T>
struct FieldTraits<Ref<T>> {
    static void Read(const Json& j, Ref<T>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
            ctx.Fail("expected {\"ref\": \"path\"} or null, got " + j.dump());
        std::string path = j["ref"].get<std::string>();
        Ref<T>* target = &out;
        ctx.Defer([target, path](LoadContext& c) {
            *target = Ref<T>(static_cast<T*>(detail::ResolveRef(path, typeid(T), c)));
        });
    }
    static Json Write(const Ref<T>& r) { return r ? Json(detail::RefText(r.get())) : Json(nullptr); }
    static void Copy(Ref<T>& d, const Ref<T>& s, const CloneMap& map) { d = Ref<T>(map.Remap(s.get())); }
};

// {"asset": "Path/In/Content"}: a resource loaded through Resources.
template <class T>
struct FieldTraits<std::shared_ptr<T>> {
    static void Read(const Json& j, std::shared_ptr<T>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string())
            ctx.Fail("expected {\"asset\": \"path\"} or null, got " + j.dump());
        std::string path = j["asset"].get<std::string>();
        out = Resources::Load<T>(path);
        if (!out) ctx.Fail("no asset '" + path + "'");
    }
    static Json Write(const std::shared_ptr<T>& a) {
        return a ? Json({{"asset", Resources::PathOf(a.get())}}) : Json(nullptr);
    }
    static void Copy(std::shared_ptr<T>& d, const std::shared_ptr<T>& s, const CloneMap&) { d = s; }
};

namespace detail {
void ReadStruct(const TypeInfo* info, const char* typeName, const Json& j, void* out, LoadContext& ctx);
Json WriteStruct(const TypeInfo* info, const void* v);
void ReadListeners(const Json& j, std::vector<PersistentListener>& out, LoadContext& ctx);
Json WriteListeners(const std::vector<PersistentListener>& v);
}  // namespace detail

// Persistent listeners: [{"target": "path", "type": "Component", "method": "Name", "arg": value}].
template <class... A>
struct FieldTraits<EventOf<A...>> {
    static void Read(const Json& j, EventOf<A...>& e, LoadContext& ctx) {
        detail::ReadListeners(j, e.persistent, ctx);
    }
    static Json Write(const EventOf<A...>& e) { return detail::WriteListeners(e.persistent); }
    static void Copy(EventOf<A...>& d, const EventOf<A...>& s, const CloneMap& map) {
        d.persistent = s.persistent;
        for (auto& l : d.persistent) l.target = Ref<GameObject>(map.Remap(l.target.get()));
    }
};

// Plain records registered with RADISH_STRUCT, read field by field. Anything with its own
// traits above is not a record.
template <class T>
struct IsRecord : std::bool_constant<std::is_class_v<T> && !std::is_base_of_v<Object, T>> {};
template <class T>
struct IsRecord<std::vector<T>> : std::false_type {};
template <class T>
struct IsRecord<Ref<T>> : std::false_type {};
template <class T>
struct IsRecord<std::shared_ptr<T>> : std::false_type {};
template <class... A>
struct IsRecord<EventOf<A...>> : std::false_type {};

template <class T>
struct FieldTraits<T, std::enable_if_t<IsRecord<T>::value>> {
    static void Read(const Json& j, T& out, LoadContext& ctx) {
        detail::ReadStruct(TypeRegistry::Get().Of<T>(), typeid(T).name(), j, &out, ctx);
    }
    static Json Write(const T& v) { return detail::WriteStruct(TypeRegistry::Get().Of<T>(), &v); }
    static void Copy(T& d, const T& s, const CloneMap&) { d = s; }
};

}  // namespace engine
