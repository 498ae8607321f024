#pragma once
// Helpers on a scene object's transform: read a vector, change one or two components, write it
// back (world or local, as named); parenting that keeps or resets placement; hierarchy walks.
//
// The hierarchy searches call `found` with each match and return true when there was one.
// They see inactive objects too. "Childrens" walks cover the whole subtree below an object.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "util/Vector3Extensions.h"

class TransformExtensions {
public:
    using T = engine::Transform;
    using V = engine::Vector3;

    static void SetPositionX(T* t, float x) { t->SetPosition(Vector3Extensions::SetX(t->position(), x)); }
    static void SetPositionY(T* t, float y) { t->SetPosition(Vector3Extensions::SetY(t->position(), y)); }
    static void SetPositionZ(T* t, float z) { t->SetPosition(Vector3Extensions::SetZ(t->position(), z)); }
    static void SetPosition(T* t, float x, float y) { t->SetPosition({x, y, t->position().z}); }
    static void AddPositionX(T* t, float x) { t->SetPosition(Vector3Extensions::AddX(t->position(), x)); }
    static void AddPositionY(T* t, float y) { t->SetPosition(Vector3Extensions::AddY(t->position(), y)); }
    static void AddPositionZ(T* t, float z) { t->SetPosition(Vector3Extensions::AddZ(t->position(), z)); }
    static void AddPosition(T* t, float x, float y) { t->SetPosition(t->position() + V{x, y, 0}); }

    static void SetLocalPositionX(T* t, float x) {
        t->SetLocalPosition(Vector3Extensions::SetX(t->localPosition(), x));
    }
    static void SetLocalPositionY(T* t, float y) {
        t->SetLocalPosition(Vector3Extensions::SetY(t->localPosition(), y));
    }
    static void SetLocalPositionZ(T* t, float z) {
        t->SetLocalPosition(Vector3Extensions::SetZ(t->localPosition(), z));
    }
    static void SetLocalPosition(T* t, float x, float y) {
        t->SetLocalPosition({x, y, t->localPosition().z});
    }
    static void AddLocalPositionX(T* t, float x) {
        t->SetLocalPosition(Vector3Extensions::AddX(t->localPosition(), x));
    }
    static void AddLocalPositionY(T* t, float y) {
        t->SetLocalPosition(Vector3Extensions::AddY(t->localPosition(), y));
    }
    static void AddLocalPositionZ(T* t, float z) {
        t->SetLocalPosition(Vector3Extensions::AddZ(t->localPosition(), z));
    }
    static void AddLocalPosition(T* t, float x, float y) {
        t->SetLocalPosition(t->localPosition() + V{x, y, 0});
    }

    static void SetEulerAnglesX(T* t, float x) {
        t->SetEulerAngles(Vector3Extensions::SetX(t->eulerAngles(), x));
    }
    static void SetEulerAnglesY(T* t, float y) {
        t->SetEulerAngles(Vector3Extensions::SetY(t->eulerAngles(), y));
    }
    static void SetEulerAnglesZ(T* t, float z) {
        t->SetEulerAngles(Vector3Extensions::SetZ(t->eulerAngles(), z));
    }
    static void AddEulerAnglesX(T* t, float x) {
        t->SetEulerAngles(Vector3Extensions::AddX(t->eulerAngles(), x));
    }
    static void AddEulerAnglesY(T* t, float y) {
        t->SetEulerAngles(Vector3Extensions::AddY(t->eulerAngles(), y));
    }
    static void AddEulerAnglesZ(T* t, float z) {
        t->SetEulerAngles(Vector3Extensions::AddZ(t->eulerAngles(), z));
    }
    static void SetLocalEulerAnglesX(T* t, float x) {
        t->SetLocalEulerAngles(Vector3Extensions::SetX(t->localEulerAngles(), x));
    }
    static void SetLocalEulerAnglesY(T* t, float y) {
        t->SetLocalEulerAngles(Vector3Extensions::SetY(t->localEulerAngles(), y));
    }
    static void SetLocalEulerAnglesZ(T* t, float z) {
        t->SetLocalEulerAngles(Vector3Extensions::SetZ(t->localEulerAngles(), z));
    }
    static void AddLocalEulerAnglesX(T* t, float x) {
        t->SetLocalEulerAngles(Vector3Extensions::AddX(t->localEulerAngles(), x));
    }
    static void AddLocalEulerAnglesY(T* t, float y) {
        t->SetLocalEulerAngles(Vector3Extensions::AddY(t->localEulerAngles(), y));
    }
    static void AddLocalEulerAnglesZ(T* t, float z) {
        t->SetLocalEulerAngles(Vector3Extensions::AddZ(t->localEulerAngles(), z));
    }

    static void SetLocalScaleX(T* t, float x) {
        t->SetLocalScale(Vector3Extensions::SetX(t->localScale(), x));
    }
    static void SetLocalScaleY(T* t, float y) {
        t->SetLocalScale(Vector3Extensions::SetY(t->localScale(), y));
    }
    static void SetLocalScaleZ(T* t, float z) {
        t->SetLocalScale(Vector3Extensions::SetZ(t->localScale(), z));
    }
    static void MulLocalScaleX(T* t, float x) {
        t->SetLocalScale(Vector3Extensions::MulX(t->localScale(), x));
    }
    static void MulLocalScaleY(T* t, float y) {
        t->SetLocalScale(Vector3Extensions::MulY(t->localScale(), y));
    }
    static void MulLocalScaleZ(T* t, float z) {
        t->SetLocalScale(Vector3Extensions::MulZ(t->localScale(), z));
    }
    // f added to / set on all three components.
    static void AddLocalScale(T* t, float f) { t->SetLocalScale(t->localScale() + V{f, f, f}); }
    static void SetLocalScale(T* t, float f) { t->SetLocalScale({f, f, f}); }

    // The vector checks on world positions (NearCheck...) or local ones (LocalNearCheck...).
    static bool NearCheck(const T* a, const T* b, float max) {
        return Vector3Extensions::NearCheck(a->position(), b->position(), max);
    }
    static bool NearCheck(const T* a, V point, float max) {
        return Vector3Extensions::NearCheck(a->position(), point, max);
    }
    static bool NearCheck(const T* a, const T* b, float min, float max) {
        return Vector3Extensions::NearCheck(a->position(), b->position(), min, max);
    }
    static bool NearCheckX(const T* a, const T* b, float max) {
        return Vector3Extensions::NearCheckX(a->position(), b->position(), max);
    }
    static bool NearCheckY(const T* a, const T* b, float max) {
        return Vector3Extensions::NearCheckY(a->position(), b->position(), max);
    }
    static bool NearCheckZ(const T* a, const T* b, float max) {
        return Vector3Extensions::NearCheckZ(a->position(), b->position(), max);
    }
    static bool LocalNearCheck(const T* a, const T* b, float max) {
        return Vector3Extensions::NearCheck(a->localPosition(), b->localPosition(), max);
    }
    static bool LocalNearCheck(const T* a, V point, float max) {
        return Vector3Extensions::NearCheck(a->localPosition(), point, max);
    }
    static bool LocalNearCheck(const T* a, const T* b, float min, float max) {
        return Vector3Extensions::NearCheck(a->localPosition(), b->localPosition(), min, max);
    }

    // Parents the child with local position and rotation zero and local scale one.
    static void AddChild(T* parent, T* child);
    // Parents while keeping the child's world position, world rotation angles and local scale.
    static void AddChildKeepState(T* parent, T* child);
    static void SetParentKeepState(T* child, T* parent) { AddChildKeepState(parent, child); }
    // Destroys every child object now, not at the end of the frame.
    static void DestroyAllChildrens(T* t);
    // The object and all its descendants; an unknown layer name throws std::invalid_argument.
    static void SetLayer(T* t, int layer);
    static void SetLayer(T* t, std::string_view layerName);
    // The names from the root down, joined by "/".
    static std::string GetPath(const T* t) { return t->gameObject()->Path(); }

    // An axis-aligned box by centre and size.
    struct Bounds {
        V center;
        V size;
    };
    // The centre and the maximum corner carried into world space (or out of it); size is
    // 2 × (corner − centre).
    static Bounds TransformBounds(const T* t, Bounds local);
    static Bounds InverseTransformBounds(const T* t, Bounds world);

    // ---- hierarchy searches over components
    template <class C>
    static bool FindComponent(const T* t, const std::function<void(C*)>& found) {
        C* c = t->gameObject()->GetComponent<C>();
        if (c) found(c);
        return c != nullptr;
    }
    template <class C>
    static bool FindComponents(const T* t, const std::function<void(C*)>& found) {
        auto all = t->gameObject()->GetComponents<C>();
        for (C* c : all) found(c);
        return !all.empty();
    }
    // The first direct child, in order, that has a C.
    template <class C>
    static bool FindChildComponent(const T* t, const std::function<void(C*)>& found) {
        for (T* child : Children(t))
            if (FindComponent<C>(child, found)) return true;
        return false;
    }
    // Every direct child's C.
    template <class C>
    static bool FindAllChildComponent(const T* t, const std::function<void(C*)>& found) {
        bool any = false;
        for (T* child : Children(t)) any |= FindComponent<C>(child, found);
        return any;
    }
    // The direct children first, then each child's subtree in order; the first match only.
    template <class C>
    static bool FindChildrensComponent(const T* t, const std::function<void(C*)>& found) {
        if (FindChildComponent<C>(t, found)) return true;
        for (T* child : Children(t))
            if (FindChildrensComponent<C>(child, found)) return true;
        return false;
    }
    // Every C on every descendant, depth first; the object itself excluded.
    template <class C>
    static bool FindAllChildrensComponent(const T* t, const std::function<void(C*)>& found) {
        bool any = false;
        for (T* child : Children(t)) {
            any |= FindComponents<C>(child, found);
            any |= FindAllChildrensComponent<C>(child, found);
        }
        return any;
    }
    // The nearest ancestor's C.
    template <class C>
    static bool FindParentsComponent(const T* t, const std::function<void(C*)>& found) {
        for (T* p = t->parent(); p; p = p->parent())
            if (FindComponent<C>(p, found)) return true;
        return false;
    }
    // Every ancestor's C, nearest first.
    template <class C>
    static bool FindAllParentsComponent(const T* t, const std::function<void(C*)>& found) {
        bool any = false;
        for (T* p = t->parent(); p; p = p->parent()) any |= FindComponent<C>(p, found);
        return any;
    }

    // ---- the same walks over the objects themselves
    static bool FindAllParents(const T* t, const std::function<void(T*)>& found);
    static bool FindParentByName(const T* t, std::string_view name, const std::function<void(T*)>& found);
    static bool FindParentByContainsName(const T* t, std::string_view part,
                                         const std::function<void(T*)>& found);
    // Every descendant, depth first.
    static bool FindAllChildrens(const T* t, const std::function<void(T*)>& found);
    static std::vector<T*> AllChildrens(const T* t);
    // The first direct child with this name.
    static bool FindChildByName(const T* t, std::string_view name, const std::function<void(T*)>& found);
    // Direct children first, then each child's subtree; the first with this name.
    static bool FindChildrensByName(const T* t, std::string_view name, const std::function<void(T*)>& found);

private:
    // A copy, so that a callback may re-parent or destroy while the walk goes on.
    static std::vector<T*> Children(const T* t) { return t->children(); }
};
