#pragma once
// The run-time cache: a map from tag to a value of any type, kept in memory by the current
// world (a new world starts empty) and never written to disk. Dialogs receive their arguments
// and callbacks through it. Main thread only.
//
// A value is read back as exactly the type it was stored as (std::function for callbacks,
// std::shared_ptr for shared objects); a text literal is stored as std::string. An entry stored
// as nullptr reads as an empty value of any pointer-like type (shared_ptr, function, raw pointer).
#include <any>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "util/TypeName.h"

// An absent tag, or a value of another type than the one asked for.
struct LocalCacheError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class LocalCacheManager {
public:
    // Adds or replaces the entry.
    template <class T>
    static void Save(const std::string& tag, T&& value) {
        using Stored = std::decay_t<T>;
        if constexpr (std::is_same_v<Stored, const char*> || std::is_same_v<Stored, char*>)
            Dictionary()[tag] = std::string(value);
        else
            Dictionary()[tag] = Stored(std::forward<T>(value));
    }

    // Throws LocalCacheError for an absent tag or a value of another type.
    template <class T>
    static T Load(const std::string& tag) {
        auto& dictionary = Dictionary();
        auto it = dictionary.find(tag);
        if (it == dictionary.end()) throw LocalCacheError("the run-time cache has no entry \"" + tag + "\"");
        if (const T* value = std::any_cast<T>(&it->second)) return *value;
        if constexpr (std::is_constructible_v<T, std::nullptr_t>)
            if (it->second.type() == typeid(std::nullptr_t)) return T(nullptr);
        throw LocalCacheError("the run-time cache entry \"" + tag + "\" holds " +
                              TypeFullName(it->second.type()) + ", not " + TypeFullName<T>());
    }

    template <class T>
    static T Load(const std::string& tag, T defaultValue) {
        return Exists(tag) ? Load<T>(tag) : defaultValue;
    }

    static bool Exists(const std::string& tag) { return Dictionary().count(tag) > 0; }
    // True when the tag was present.
    static bool Remove(const std::string& tag) { return Dictionary().erase(tag) > 0; }
    static void Clear() { Dictionary().clear(); }

private:
    // The current world's map.
    static std::map<std::string, std::any>& Dictionary();
};
