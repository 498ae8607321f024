#pragma once
// The component registry. Every component type registers, next to its class, its fields
// and the methods content may call. The same entries load content, clone live objects,
// validate content, drive animation curves on fields and feed the debug inspector.
//
//   RADISH_COMPONENT(Spinner, engine::Component) {
//       t.Field("speed", &Spinner::speed).Method("Reverse", &Spinner::Reverse);
//   }
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MethodArg.h"

namespace engine {

using Json = nlohmann::json;

// A content problem: the message names the file, the object path and the field.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class LoadContext;
class CloneMap;

struct FieldInfo {
    std::string name;
    std::function<void(void*, const Json&, LoadContext&)> read;
    std::function<Json(const void*)> write;
    std::function<void(void*, const void*, const CloneMap&)> copy;
    // Set for number and boolean fields, which animation curves can drive.
    std::function<void(void*, float)> setFloat;
    std::function<float(const void*)> getFloat;
    // Set for colour and vector fields: one channel (x or r = 0, y or g = 1, z or b = 2, a = 3).
    std::function<void(void*, int, float)> setChannel;
    std::function<float(const void*, int)> getChannel;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(void*, const MethodArg&)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::optional<std::type_index> baseType;
    bool isComponent = false;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types and structs
    void* (*upcast)(Component*) = nullptr;               // Component* to this type, as void*
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const TypeInfo* Base() const;
    bool IsA(const TypeInfo& other) const;
    bool IsA(std::string_view typeName) const;
    // Lookups walk up the base types; `declaring` receives the type that registered the entry.
    const FieldInfo* FindField(std::string_view field, const TypeInfo** declaring = nullptr) const;
    const MethodInfo* FindMethod(std::string_view method, const TypeInfo** declaring = nullptr) const;
    // Every field, base types first.
    void ForEachField(const std::function<void(const TypeInfo& declaring, const FieldInfo&)>& visit) const;
    // The pointer the declaring type's accessors expect for a component of this type.
    void* Owner(Component& c) const { return upcast(&c); }
};

// Maps objects of a cloned tree to their copies, so that references inside the tree follow.
class CloneMap {
public:
    void Add(const Object* from, Object* to) { map_[from] = to; }
    template <class T>
    T* Remap(T* p) const {
        auto it = map_.find(p);
        return it == map_.end() ? p : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

// Names for enumerations read from content as text; specialise with RADISH_ENUM at global scope.
template <class E>
struct EnumNames {
    static constexpr bool known = false;
};

// Reads, writes and copies one kind of field value. Specialised below and in other modules.
template <class T, class Enable = void>
struct FieldTraits;

// A method argument written in content: null (none), true/false, a whole number, a number or
// text. False for anything else.
bool MethodArgFromJson(const Json& j, MethodArg& out);

class TypeRegistry {
public:
    static TypeRegistry& Get();
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Of() const {
        return Find(std::type_index(typeid(T)));
    }
    std::vector<const TypeInfo*> All() const;
    TypeInfo& Add(TypeInfo info);

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

namespace detail {
// The float channels of a colour or vector value, for animation curves on one channel.
template <class V>
constexpr int ChannelCount() {
    if constexpr (std::is_same_v<V, Color>)
        return 4;
    else if constexpr (std::is_same_v<V, Vector3>)
        return 3;
    else if constexpr (std::is_same_v<V, Vector2>)
        return 2;
    else
        return 0;
}
template <class V>
float& Channel(V& v, int channel) {
    if constexpr (std::is_same_v<V, Color>)
        return channel == 0 ? v.r : channel == 1 ? v.g : channel == 2 ? v.b : v.a;
    else if constexpr (std::is_same_v<V, Vector3>)
        return channel == 0 ? v.x : channel == 1 ? v.y : v.z;
    else
        return channel == 0 ? v.x : v.y;
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& Field(const char* name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.read = [member](void* o, const Json& j, LoadContext& ctx) {
            FieldTraits<M>::Read(j, static_cast<T*>(o)->*member, ctx);
        };
        f.write = [member](const void* o) {
            return FieldTraits<M>::Write(static_cast<const T*>(o)->*member);
        };
        f.copy = [member](void* d, const void* s, const CloneMap& map) {
            FieldTraits<M>::Copy(static_cast<T*>(d)->*member, static_cast<const T*>(s)->*member, map);
        };
        if constexpr (std::is_arithmetic_v<M>) {
            f.setFloat = [member](void* o, float v) {
                if constexpr (std::is_same_v<M, bool>)
                    static_cast<T*>(o)->*member = v > 0.5f;
                else if constexpr (std::is_integral_v<M>)
                    static_cast<T*>(o)->*member = static_cast<M>(std::lround(v));
                else
                    static_cast<T*>(o)->*member = static_cast<M>(v);
            };
            f.getFloat = [member](const void* o) {
                return static_cast<float>(static_cast<const T*>(o)->*member);
            };
        }
        if constexpr (detail::ChannelCount<M>() > 0) {
            f.setChannel = [member](void* o, int ch, float v) {
                if (ch >= 0 && ch < detail::ChannelCount<M>())
                    detail::Channel(static_cast<T*>(o)->*member, ch) = v;
            };
            f.getChannel = [member](const void* o, int ch) {
                M v = static_cast<const T*>(o)->*member;
                return ch >= 0 && ch < detail::ChannelCount<M>() ? detail::Channel(v, ch) : 0.0f;
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A value reached through a getter and a setter (the transform's placement, a text's string).
    template <class V, class G, class S>
    TypeBuilder& Property(const char* name, G getter, S setter) {
        FieldInfo f;
        f.name = name;
        f.read = [getter, setter](void* o, const Json& j, LoadContext& ctx) {
            V v = (static_cast<T*>(o)->*getter)();
            FieldTraits<V>::Read(j, v, ctx);
            (static_cast<T*>(o)->*setter)(v);
        };
        f.write = [getter](const void* o) {
            return FieldTraits<V>::Write((static_cast<const T*>(o)->*getter)());
        };
        f.copy = [getter, setter](void* d, const void* s, const CloneMap& map) {
            V v = (static_cast<T*>(d)->*getter)();
            FieldTraits<V>::Copy(v, (static_cast<const T*>(s)->*getter)(), map);
            (static_cast<T*>(d)->*setter)(v);
        };
        if constexpr (std::is_arithmetic_v<V>) {
            f.setFloat = [setter](void* o, float v) { (static_cast<T*>(o)->*setter)(static_cast<V>(v)); };
            f.getFloat = [getter](const void* o) {
                return static_cast<float>((static_cast<const T*>(o)->*getter)());
            };
        }
        if constexpr (detail::ChannelCount<V>() > 0) {
            f.setChannel = [getter, setter](void* o, int ch, float v) {
                if (ch < 0 || ch >= detail::ChannelCount<V>()) return;
                V value = (static_cast<T*>(o)->*getter)();
                detail::Channel(value, ch) = v;
                (static_cast<T*>(o)->*setter)(value);
            };
            f.getChannel = [getter](const void* o, int ch) {
                V v = (static_cast<const T*>(o)->*getter)();
                return ch >= 0 && ch < detail::ChannelCount<V>() ? detail::Channel(v, ch) : 0.0f;
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class... A>
    TypeBuilder& Method(const char* name, void (T::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "content can call methods with at most one argument");
        MethodInfo m;
        m.name = name;
        if constexpr (sizeof...(A) == 0) {
            m.arg = ArgKind::None;
            m.invoke = [fn](void* o, const MethodArg&) { (static_cast<T*>(o)->*fn)(); };
        } else {
            using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
            m.arg = KindOf<Arg>();
            m.invoke = [fn](void* o, const MethodArg& a) { (static_cast<T*>(o)->*fn)(Convert<Arg>(a)); };
        }
        info_.methods.push_back(std::move(m));
        return *this;
    }

private:
    template <class Arg>
    static constexpr ArgKind KindOf() {
        if constexpr (std::is_same_v<Arg, bool>)
            return ArgKind::Bool;
        else if constexpr (std::is_integral_v<Arg> || std::is_enum_v<Arg>)
            return ArgKind::Int;
        else if constexpr (std::is_floating_point_v<Arg>)
            return ArgKind::Float;
        else if constexpr (std::is_same_v<Arg, std::string>)
            return ArgKind::String;
        else if constexpr (std::is_pointer_v<Arg>) {
            static_assert(std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<Arg>>>,
                          "a method argument pointer must be to an engine object");
            return ArgKind::Object;
        } else {
            static_assert(std::is_same_v<Arg, EventData>, "unsupported method argument");
            return ArgKind::Event;
        }
    }
    template <class Arg>
    static Arg Convert(const MethodArg& a) {
        if constexpr (std::is_same_v<Arg, bool>)
            return a.b;
        else if constexpr (std::is_integral_v<Arg> || std::is_enum_v<Arg>)
            return static_cast<Arg>(a.i);
        else if constexpr (std::is_floating_point_v<Arg>)
            return static_cast<Arg>(a.f);
        else if constexpr (std::is_same_v<Arg, std::string>)
            return a.s;
        else if constexpr (std::is_pointer_v<Arg>)
            return dynamic_cast<Arg>(a.obj);  // null for another type
        else
            return a.AsEvent();
    }
    TypeInfo& info_;
};

namespace detail {
template <class T, class Base>
TypeInfo& RegisterType(const char* name, void (*fields)(TypeBuilder<T>&)) {
    TypeInfo info;
    info.name = name;
    info.type = typeid(T);
    if constexpr (std::is_base_of_v<Component, T>) {
        info.isComponent = true;
        if constexpr (!std::is_same_v<Base, Component>) info.baseType = std::type_index(typeid(Base));
        if constexpr (!std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        info.upcast = [](Component* c) -> void* { return static_cast<T*>(c); };
    }
    TypeInfo& stored = TypeRegistry::Get().Add(std::move(info));
    TypeBuilder<T> builder(stored);
    fields(builder);
    return stored;
}
}  // namespace detail

}  // namespace engine

// Registers a component type and its fields; the braces that follow receive `t`.
#define RADISH_COMPONENT(T, Base)                                               \
    static void RadishFields_##T(::engine::TypeBuilder<T>&);                    \
    [[maybe_unused]] static const bool kRadishRegistered_##T =                  \
        (::engine::detail::RegisterType<T, Base>(#T, &RadishFields_##T), true); \
    static void RadishFields_##T([[maybe_unused]] ::engine::TypeBuilder<T>& t)

// Registers a plain record type that components hold as a field (or in a list field).
#define RADISH_STRUCT(T) RADISH_COMPONENT(T, void)

// Gives an enumeration its names in content, in the order of its values from 0. Global scope.
#define RADISH_ENUM(E, ...)                                   \
    template <>                                               \
    struct engine::EnumNames<E> {                             \
        static constexpr bool known = true;                   \
        static constexpr const char* names[] = {__VA_ARGS__}; \
    }

#include "engine/core/FieldTraits.h"
