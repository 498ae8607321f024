/*
 * Holds a scene object's identity, its activation flags and the components it owns, and finds
 * components by C++ type. Typed adds end in AddComponentInstance, the same entry the registry
 * uses, so both follow one path. Lookups on a single object scan its component list; the child
 * searches repeat that lookup through ForEachInChildren, and the parent search climbs the
 * transforms. Component's own lookup is defined at the end because it needs the complete
 * GameObject type.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates an active, empty object at the root of the active scene (or of `scene`).
    static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    // The names from the root down, joined by '/'.
    std::string Path() const;

    template <class T>
    T* AddComponent();
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // The unfiltered list: unlike the typed lookups, it does not skip components marked destroyed.
    // The object keeps ownership, so callers only borrow the pointers.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Adds an already-built component (the registry's path); a Transform subtype replaces
    // the object's transform in place, keeping its parent, children and local values.
    Component* AddComponentInstance(std::unique_ptr<Component> c);

    bool IsDestroyed() const { return destroyed_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class ContentBuilder;
    GameObject() = default;

    void ForEachInChildren(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true: the two differ until the first activation
    // update.
    bool activeInHierarchy_ = false;  // kept by the world on every activation change
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    bool dontDestroyOnLoad_ = false;
    Scene* scene_ = nullptr;
    size_t worldIndex_ = 0;
    Transform* transform_ = nullptr;
    // Each component has its own allocation, so pointers handed out by the lookups survive growth
    // of this vector.
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AddComponentInstance(std::make_unique<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    // dynamic_cast also matches subclasses, so asking for a base type gives the first derived
    // component in list order. One marked destroyed can still be in the list and must not be
    // returned.
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachInChildren(includeInactive, [&](const GameObject& go) {
        found = go.GetComponent<T>();
        // found is overwritten on each visit, so the walk has to end at the first match: false
        // ends it, true goes on.
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachInChildren(includeInactive, [&](const GameObject& go) {
        for (T* t : go.GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Begins with the object itself, so its own component wins over an ancestor's. Activation is
    // not checked on the way up.
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    // A component without an owner finds nothing.
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace engine
