/*
 * Keeps an object's active flag, component list and transform in step with the current World,
 * which creates objects and does the registering and activating. A new component gets its owner
 * and its place in the list before it is registered, and activation runs again if the object is
 * already active. Paths and child walks follow the transform hierarchy.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Scene* scene) {
    return World::Current().CreateObject(std::move(name), scene);
}

bool GameObject::activeInHierarchy() const { return activeInHierarchy_; }

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || destroyed_) return;
    activeSelf_ = value;
    Transform* p = transform_->parent();
    bool parentActive = !p || p->gameObject()->activeInHierarchy_;
    // Under an inactive parent only the object's own flag changes.
    if (!parentActive) return;
    if (value)
        World::Current().Activate(*this);
    else
        World::Current().Deactivate(*this);
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (Transform* t = transform_->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    if (auto* t = dynamic_cast<Transform*>(raw)) {
        if (transform_) {
            World& world = World::Current();
            // Emptied while the old transform still exists to give its index; otherwise the
            // world's list would point at a destroyed component.
            world.components_[transform_->worldIndex_] = nullptr;
            world.needsCompaction_ = true;
            transform_->MoveInto(*t);
            transform_ = t;
            components_.front() = std::move(c);  // the old transform dies here
            world.Register(raw);
            if (activeInHierarchy_) world.Activate(*this);
            return raw;
        }
        transform_ = t;
    }
    components_.push_back(std::move(c));
    World::Current().Register(raw);
    if (activeInHierarchy_) World::Current().Activate(*this);
    return raw;
}

void GameObject::ForEachInChildren(bool includeInactive,
                                   const std::function<bool(const GameObject&)>& visit) const {
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        // Skips the whole subtree, since its children are never pushed.
        if (!includeInactive && !go->activeInHierarchy_) continue;
        if (!visit(*go)) return;
        auto& kids = go->transform_->children();
        // Pushed last to first: with children A and B, A and its descendants are visited before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
}

}  // namespace engine
