#pragma once
// Base of the 2D colliders. A collider's shapes join the nearest enabled Rigidbody2D on its
// object or above it; without one they sit on a static body of their own that follows the
// object's transform. Changes of the transform (position, rotation, scale) and of the shape
// fields reach the physics world before the next step (and before a query).
//
// A trigger (isTrigger) has no physical response; it reports OnTriggerEnter2D / Stay2D / Exit2D
// (see Physics2DSystem.h for who receives them and in which order).
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Affine2D.h"
#include "engine/physics/Bounds2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class Physics2DSystem;
class PhysicsContactFilter;

// Shapes in the collider's own space (offset applied), before the transform.
struct ColliderShapes {
    struct Circle {
        Vector2 center;
        float radius = 0;
    };
    std::vector<Circle> circles;
    std::vector<std::vector<Vector2>> polygons;  // simple polygons, either winding, convex or not
    std::vector<std::pair<Vector2, Vector2>> edges;
};

// Every number a collider's shapes depend on, in a fixed order: recorded when the shapes are
// built, then walked number by number against the current fields at each sync, so that telling
// "unchanged" copies nothing. Numbers compare as floats (a NaN never matches, so it rebuilds).
class ShapeKey {
public:
    enum class Mode { Record, Compare };

    bool empty() const { return values_.empty(); }
    void Clear() { values_.clear(); }
    // Starts a walk: Record forgets the old numbers, Compare checks against them.
    void Start(Mode mode) {
        mode_ = mode;
        at_ = 0;
        matches_ = true;
        if (mode == Mode::Record) values_.clear();
    }
    // A few numbers at once (one call per collider for its fields).
    void Add(std::initializer_list<float> values) { Add(values.begin(), values.size()); }
    // A whole list of points (a polygon's or a line's), x then y of each.
    void Add(const std::vector<Vector2>& points);
    // After a Compare walk: the same numbers as recorded, as many.
    bool Matched() const { return matches_ && at_ == values_.size(); }

private:
    // Compared here, in line, as every sync compares every collider's numbers.
    void Add(const float* values, size_t count) {
        if (mode_ == Mode::Record) {
            values_.insert(values_.end(), values, values + count);
            return;
        }
        size_t end = at_ + count;
        matches_ =
            matches_ && end <= values_.size() && std::equal(values, values + count, values_.data() + at_);
        at_ = end;
    }

    std::vector<float> values_;
    Mode mode_ = Mode::Record;
    size_t at_ = 0;
    bool matches_ = true;
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger = false;
    Vector2 offset;

    // The body the shapes belong to (this object's or the nearest enabled one above), or null.
    Rigidbody2D* attachedRigidbody() const;
    int layer() const;
    // World-space box around the shapes; empty (zero size at the object) while not in the world.
    Bounds2D bounds() const;
    bool OverlapPoint(Vector2 point) const;
    // The point of the shapes nearest to `position`; `position` itself when it lies inside, and
    // also when the collider is not in the world.
    Vector2 ClosestPoint(Vector2 position) const;

    // Creation order of colliders, used to order trigger callbacks.
    uint64_t serial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void BuildShapes(ColliderShapes& out) const = 0;
    // Feeds `key` every number the shapes depend on (beyond isTrigger and the layer), always in
    // the same order; a change rebuilds them.
    virtual void AddShapeKey(ShapeKey& key) const = 0;

private:
    friend class Physics2DSystem;
    friend class Rigidbody2D;
    friend class PhysicsContactFilter;

    // Places the shapes on the right body for the current transforms. The pose is worked out
    // again only when a transform on or above the collider changed since the last sync (or its
    // body changed); otherwise only the shape fields are compared. `anyTransformChanged` is false
    // when no transform anywhere changed since the previous sync of all colliders.
    void Sync(Physics2DSystem& system, bool anyTransformChanged);
    // The transform's world pose, the product PhysicsAffine2D::World works out, bottom-up. With
    // `sameParents` the products below the lowest transform changed since the last pose sync
    // are the ones kept from then (the same numbers): a moved ancestor costs its own levels.
    PhysicsAffine2D WorldPose(bool sameParents);
    // Whether the shape fields differ from those the shapes were built from.
    bool ShapeKeyChanged();
    // Remembers the shape fields the shapes were just built from.
    void RecordShapeKey();
    void WalkShapeKey(ShapeKey::Mode mode);
    void CreateFixtures(Physics2DSystem& system, const PhysicsAffine2D& toBody);
    void DestroyFixtures();
    void DestroyOwnBody();
    b2Body* body() const;

    uint64_t serial_;
    bool registered_ = false;
    Physics2DSystem* system_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    b2Body* ownBody_ = nullptr;  // static body when no Rigidbody2D takes the shapes
    Rigidbody2D* attached_ = nullptr;
    Vector2 ownBodyPosition_;
    float ownBodyAngle_ = 0;
    // The transform's x axis at the last pose sync on a body of its own, its angle, and the
    // rotation part of that body's pose.
    struct {
        bool known = false;
        Vector2 axis;
        float angle = 0;
        PhysicsAffine2D rotation;
    } ownTurn_;
    PhysicsAffine2D shapeToBody_;
    // worldChain_[k]: the local maps of the transform and its k nearest ancestors, multiplied
    // from the transform up, as of the last pose sync.
    std::vector<PhysicsAffine2D> worldChain_;
    ShapeKey key_;             // empty while no shapes are built
    uint64_t syncedAt_ = 0;    // Transform::ChangeClock() at the last pose sync
    uint64_t bodiesSeen_ = 0;  // Physics2DSystem's bodiesVersion_ when the body was last looked for
    int builtLayer_ = 0;
};

}  // namespace engine
