/*
 * Keeps the parent and child links of scene objects and converts between local and world
 * placement. Only local values are stored; world values are worked out by walking up the parents
 * on each call, and world setters convert back to local ones. Changes to placement or parent take
 * a stamp from one global counter, which lets callers ask cheaply whether anything moved since an
 * earlier reading. Re-parenting also keeps the scene's root list, the scene pointers of the
 * subtree and the active state in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/World.h"

namespace engine {

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& sib = parent_->children_;
        return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
    }
    if (Scene* s = gameObject()->scene_) {
        auto& roots = s->roots_;
        return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
    }
    return 0;
}

// The index counts positions after the item has been taken out: moving A to 1 in [A, B, C] leaves
// [B, C] and then gives [B, A, C]. Out-of-range indices are clamped to the ends.
template <class T>
static void MoveTo(std::vector<T>& list, T item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}

void Transform::SetSiblingIndex(int index) {
    if (parent_)
        MoveTo(parent_->children_, this, index);
    else if (Scene* s = gameObject()->scene_)
        MoveTo(s->roots_, gameObject(), index);
}

// The huge index relies on the clamp in MoveTo to land at the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Each level takes the first child with a matching name and never backtracks to a later sibling of
// the same name. An empty path returns this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// Scale, then rotation, then translation, repeated for each parent. With scale 2, no rotation and
// position (10, 0, 0), the point (1, 0, 0) becomes (12, 0, 0).
Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 q = localRotation_ * Vector3::Scale(localScale_, p) + localPosition_;
    return parent_ ? parent_->TransformPoint(q) : q;
}

// An axis scaled to 0 has no inverse; returning 0 keeps infinities and NaN out of the stored local
// values.
static float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }

// Undoes TransformPoint in reverse order, starting from the topmost parent: (12, 0, 0) minus 10,
// divided by 2, gives 1 again.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 r = localRotation_.Inverse() * (inParent - localPosition_);
    return {SafeDiv(r.x, localScale_.x), SafeDiv(r.y, localScale_.y), SafeDiv(r.z, localScale_.z)};
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent times local, so the parent's inverse has to be applied from the
    // left.
    localRotation_ = (parent_ ? parent_->rotation().Inverse() * q : q).Normalized();
    Touch();
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::DetachFromParent() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else {
        World::Current().RemoveRoot(*gameObject());
    }
    Touch();
    // Shares the stamp Touch has just taken, so ParentsChangedSince notices the detachment as
    // well.
    parentChangedAt_ = changedAt_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make every walk up the parents endless.
    if (newParent && newParent->IsChildOf(this))
        throw std::logic_error("SetParent would make a cycle: " + gameObject()->Path());
    GameObject* go = gameObject();
    // World values depend on the old parent, so they must be read before detaching.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = go->activeInHierarchy_;

    DetachFromParent();
    World& world = World::Current();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
        Scene* scene = newParent->gameObject()->scene_;
        // Each object stores its own scene pointer, so the whole subtree has to be updated, not
        // just this object.
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()->scene_ = scene;
            for (Transform* c : t->children_) stack.push_back(c);
        }
    } else {
        world.AddRoot(*go, go->scene_);
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Local scale is the wanted world scale divided by the parent's: 3 under a parent of 2
        // gives 1.5.
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
        localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
    }
    Touch();
    OnParentChanged(worldPositionStays);

    // Activation comes last, so that Awake and OnEnable already see the final parent and
    // placement.
    bool nowActive = go->activeSelf_ && (!parent_ || parent_->gameObject()->activeInHierarchy_);
    if (nowActive && !wasActive)
        world.Activate(*go);
    else if (!nowActive && wasActive)
        world.Deactivate(*go);
}

void Transform::MoveInto(Transform& r) {
    r.parent_ = parent_;
    r.children_ = std::move(children_);
    children_.clear();
    for (Transform* c : r.children_) c->parent_ = &r;
    // Takes over the same slot, which preserves sibling order. A root needs no such step, because
    // root lists hold GameObjects rather than transforms.
    if (parent_) std::replace(parent_->children_.begin(), parent_->children_.end(), this, &r);
    parent_ = nullptr;
    r.localPosition_ = localPosition_;
    r.localRotation_ = localRotation_;
    r.localScale_ = localScale_;
    r.Touch();
    r.parentChangedAt_ = r.changedAt_;
}

bool Transform::PlacementChangedSince(uint64_t clockReading) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t->LocalChangedSince(clockReading)) return true;
    return false;
}

bool Transform::ParentsChangedSince(uint64_t clockReading) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t->parentChangedAt_ > clockReading) return true;
    return false;
}

// One clock for all worlds: worlds may run on several threads (tests), so it is atomic.
static std::atomic<uint64_t> g_changeClock{0};

// fetch_add returns the old value, so the 1 is added again: after a reading of 5 the next stamp is
// 6, which compares as later.
uint64_t Transform::NextStamp() { return g_changeClock.fetch_add(1, std::memory_order_relaxed) + 1; }
uint64_t Transform::ChangeClock() { return g_changeClock.load(std::memory_order_relaxed); }

}  // namespace engine
