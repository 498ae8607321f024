#pragma once
// Sends an event to the handlers on one object, or to the nearest object up the hierarchy
// that has one. Only enabled components on active objects receive events.
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::ExecuteEvents {

template <class H>
std::vector<H*> HandlersOn(GameObject* go) {
    std::vector<H*> out;
    if (!go || !go->activeInHierarchy()) return out;
    for (auto& c : go->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
    return out;
}

template <class H>
bool CanHandle(GameObject* go) {
    return !HandlersOn<H>(go).empty();
}

// The object itself or its nearest parent with a handler of H; null when none has one.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (CanHandle<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Calls `fn` on every handler of H on the object; true when there was one. A handler that
// an earlier one destroyed is skipped.
template <class H, class F>
bool Execute(GameObject* go, F fn) {
    std::vector<std::pair<Ref<Component>, H*>> handlers;
    if (go && go->activeInHierarchy())
        for (auto& c : go->components())
            if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled())
                handlers.emplace_back(c.get(), h);
    for (auto& [alive, h] : handlers)
        if (alive && alive->isActiveAndEnabled()) fn(*h);
    return !handlers.empty();
}

// Execute on GetEventHandler's object; returns that object (null when none handled it).
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
}

}  // namespace engine::ExecuteEvents
