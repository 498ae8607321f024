#include "engine/anim/AnimationSystem.h"

#include <algorithm>

namespace engine {

AnimationSystem* AnimationSystem::Find() {
    return World::HasCurrent() ? World::Current().FindSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Add(Client* c, Order order) {
    auto& list = lists_[static_cast<int>(order)];
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

void AnimationSystem::Remove(Client* c) {
    for (auto& list : lists_) {
        auto it = std::find(list.begin(), list.end(), c);
        if (it == list.end()) continue;
        if (iterating_) {
            *it = nullptr;  // compacted after the pass, so indices stay valid while iterating
            removed_ = true;
        } else {
            list.erase(it);
        }
    }
}

void AnimationSystem::Animate(float dt, float unscaledDt) {
    iterating_ = true;
    for (auto& list : lists_) {
        // Clients added during the pass (an event activating an object) start next frame.
        for (size_t i = 0, n = list.size(); i < n; ++i)
            if (Client* c = list[i]) c->AnimateStep(dt, unscaledDt);
    }
    iterating_ = false;
    if (removed_) {
        removed_ = false;
        for (auto& list : lists_) std::erase(list, nullptr);
    }
}

}  // namespace engine
