/*
 * Keeps the map from a behaviour's name to its factory: Register adds to it, and Find looks a name
 * up, giving null for an unknown one.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <stdexcept>
#include <unordered_map>

namespace engine {
namespace {
// Built on first use, so a registration made during another file's static initialisation finds the
// map ready.
std::unordered_map<std::string, StateMachineBehaviours::Factory>& Factories() {
    static std::unordered_map<std::string, StateMachineBehaviours::Factory> map;
    return map;
}
}  // namespace

void StateMachineBehaviours::Register(const std::string& name, Factory factory) {
    if (!Factories().emplace(name, std::move(factory)).second)
        throw std::logic_error("state behaviour registered twice: " + name);
}

const StateMachineBehaviours::Factory* StateMachineBehaviours::Find(const std::string& name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : &it->second;
}

}  // namespace engine
