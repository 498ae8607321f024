/*
 * Turns a std::type_info into a readable name: the type registry is asked first, and only an
 * unregistered type goes through the demangler and loses its outer namespaces.
 */
#include "util/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>

#include "engine/core/Registry.h"

namespace {

// Drops the namespace qualifiers outside template brackets: "game::Pool<game::Coin>" -> "Pool<game::Coin>".
std::string WithoutNamespaces(const std::string& name) {
    // Parentheses count as brackets too, so "(anonymous namespace)::Foo" gives "Foo".
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (depth == 0 && c == ':' && name[i + 1] == ':')
            start = i + 2;
    }
    return name.substr(start);
}

}  // namespace

std::string TypeFullName(const std::type_info& type) {
    if (const engine::TypeInfo* registered = engine::TypeRegistry::Get().Find(std::type_index(type)))
        return registered->name;
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free; if it fails, the mangled name is
    // used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return WithoutNamespaces(status == 0 && demangled ? demangled.get() : type.name());
}
