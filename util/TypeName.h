#pragma once
// The name a type goes by in the game's log lines ("SoundManager is nothing."): its registered
// component name when it has one, else its class name without namespaces, template arguments
// kept ("SimpleObjectPool<Coin>"). The same form everywhere, so a log line can be searched for.
#include <string>
#include <typeinfo>

std::string TypeFullName(const std::type_info& type);

template <class T>
std::string TypeFullName() {
    return TypeFullName(typeid(T));
}
