#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, rotation and scale relative to the parent, with the ordered list of children.
// World values are derived on demand; setting a world value keeps the other two.
class Transform : public Component {
public:
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    // A direct child by name, or a path of names below this transform ("Panel/Button").
    Transform* Find(std::string_view path) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Touch();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q.Normalized();
        Touch();
    }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) {
        localRotation_ = Quaternion::Euler(e);
        Touch();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Touch();
    }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }

    void Translate(Vector3 d) { SetPosition(position() + d); }

    // Whether the world placement changed after `clockReading` (a ChangeClock() value): whether
    // this transform's local values or parent, or those of a transform above it, changed since.
    // Every change takes a stamp from the one clock, so the walk up stops at the first later one.
    bool PlacementChangedSince(uint64_t clockReading) const;
    // The same for this transform's own local values and parent only.
    bool LocalChangedSince(uint64_t clockReading) const { return changedAt_ > clockReading; }
    // Whether this transform or one above it was given another parent after `clockReading`.
    bool ParentsChangedSince(uint64_t clockReading) const;
    static uint64_t ChangeClock();

protected:
    // Copies placement and hierarchy into a replacement transform (see GameObject::AddComponentInstance).
    void MoveInto(Transform& replacement);
    // Called by SetParent once the new parent is in place, before activation changes; a
    // subtype that derives its local position from the parent (RectTransform) re-places itself.
    virtual void OnParentChanged(bool /*worldPositionStays*/) {}

private:
    friend class GameObject;
    friend class World;
    friend class ContentBuilder;
    void DetachFromParent();
    void Touch() { changedAt_ = NextStamp(); }
    static uint64_t NextStamp();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    uint64_t changedAt_ = NextStamp();
    uint64_t parentChangedAt_ = changedAt_;
};

}  // namespace engine
