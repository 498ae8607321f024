/*
 * Parents objects, carries boxes between local and world space and walks the object tree upwards
 * or downwards. The functions keep no state. Downward walks take their list from Children and
 * recurse where they cover a subtree; upward walks follow parent() until it is null. The searches
 * pass a match to a callback, and the name searches stop at the first one.
 */
#include "util/TransformExtensions.h"

#include <stdexcept>

#include "engine/core/Layers.h"
#include "engine/core/World.h"

using T = engine::Transform;

void TransformExtensions::AddChild(T* parent, T* child) {
    child->SetParent(parent, false);
    child->SetLocalPosition({0, 0, 0});
    child->SetLocalRotation(engine::Quaternion::Identity());
    child->SetLocalScale(engine::Vector3::One());
}

void TransformExtensions::AddChildKeepState(T* parent, T* child) {
    // Read before SetParent, because a new parent can change the child's world position and
    // angles. The scale kept is the local one: a child of local scale 1 looks twice as large under
    // a parent of scale 2.
    engine::Vector3 position = child->position(), euler = child->eulerAngles(), scale = child->localScale();
    child->SetParent(parent, false);
    child->SetPosition(position);
    child->SetEulerAngles(euler);
    child->SetLocalScale(scale);
}

void TransformExtensions::DestroyAllChildrens(T* t) {
    for (T* child : Children(t)) engine::DestroyImmediate(child->gameObject());
}

void TransformExtensions::SetLayer(T* t, int layer) {
    t->gameObject()->SetLayer(layer);
    for (T* child : Children(t)) SetLayer(child, layer);
}

void TransformExtensions::SetLayer(T* t, std::string_view layerName) {
    // The name is resolved before any object is touched, so an unknown name leaves every layer as
    // it was.
    int layer = engine::Layers::NameToLayer(layerName);
    if (layer < 0)
        throw std::invalid_argument("SetLayer: no layer named \"" + std::string(layerName) + "\" (for " +
                                    t->gameObject()->Path() + ")");
    SetLayer(t, layer);
}

// For a box at centre 0 with size 2 on each axis, under a scale of 3 and a shift of 5 along x, the
// centre goes to (5, 0, 0), the corner to (8, 3, 3) and the size to 6 on each axis.
TransformExtensions::Bounds TransformExtensions::TransformBounds(const T* t, Bounds local) {
    V center = t->TransformPoint(local.center);
    V corner = t->TransformPoint(local.center + local.size / 2);
    return {center, (corner - center) * 2};
}

TransformExtensions::Bounds TransformExtensions::InverseTransformBounds(const T* t, Bounds world) {
    V center = t->InverseTransformPoint(world.center);
    V corner = t->InverseTransformPoint(world.center + world.size / 2);
    return {center, (corner - center) * 2};
}

bool TransformExtensions::FindAllParents(const T* t, const std::function<void(T*)>& found) {
    bool any = false;
    for (T* p = t->parent(); p; p = p->parent()) {
        found(p);
        any = true;
    }
    return any;
}

bool TransformExtensions::FindParentByName(const T* t, std::string_view name,
                                           const std::function<void(T*)>& found) {
    for (T* p = t->parent(); p; p = p->parent())
        if (p->gameObject()->name() == name) {
            found(p);
            return true;
        }
    return false;
}

bool TransformExtensions::FindParentByContainsName(const T* t, std::string_view part,
                                                   const std::function<void(T*)>& found) {
    for (T* p = t->parent(); p; p = p->parent())
        if (p->gameObject()->name().find(part) != std::string::npos) {
            found(p);
            return true;
        }
    return false;
}

bool TransformExtensions::FindAllChildrens(const T* t, const std::function<void(T*)>& found) {
    bool any = false;
    for (T* child : Children(t)) {
        found(child);
        any = true;
        FindAllChildrens(child, found);
    }
    return any;
}

std::vector<T*> TransformExtensions::AllChildrens(const T* t) {
    std::vector<T*> out;
    FindAllChildrens(t, [&](T* c) { out.push_back(c); });
    return out;
}

bool TransformExtensions::FindChildByName(const T* t, std::string_view name,
                                          const std::function<void(T*)>& found) {
    for (T* child : Children(t))
        if (child->gameObject()->name() == name) {
            found(child);
            return true;
        }
    return false;
}

bool TransformExtensions::FindChildrensByName(const T* t, std::string_view name,
                                              const std::function<void(T*)>& found) {
    if (FindChildByName(t, name, found)) return true;
    // Each child's subtree is finished before the next child's, so a match three levels down under
    // the first child is found before one two levels down under the second.
    for (T* child : Children(t))
        if (FindChildrensByName(child, name, found)) return true;
    return false;
}
