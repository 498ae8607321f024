#pragma once
// The physics of a world: one Box2D world for all loaded scenes, stepped at the fixed step.
//
// Each fixed step, after every FixedUpdate:
//   1. transforms and collider fields are pushed to Box2D (moved transforms teleport bodies,
//      changed shapes, scales, trigger flags or layers rebuild the shapes);
//   2. Box2D steps (8 velocity and 3 position iterations; bodies never sleep);
//   3. moving bodies write their pose back to their transforms;
//   4. trigger contacts are found and their callbacks sent.
//
// Trigger contacts. A pair of colliders is in contact while their shapes overlap (touching
// counts), at least one of them is a trigger, the collision matrix lets their layers collide,
// and at least one of them belongs to a dynamic or kinematic Rigidbody2D (two colliders that
// are both static, with or without a static body, never report). Two triggers report to each
// other like any other pair.
//
// Callbacks. OnTriggerEnter2D, OnTriggerStay2D and OnTriggerExit2D receive the OTHER collider
// and reach every component (enabled or not) of the collider's object and, when it is another
// object, of its rigid body's object. Order within a step: the pairs that were already in
// contact, in the order their contacts began, each get Stay (still overlapping) or Exit (no
// longer); then the pairs new in this step get Enter, ordered by the creation of their older
// collider, then of the other. Within a pair, the older collider's side hears first. Enter comes
// on the step the overlap starts and Stay from the next step on.
// A collider that is disabled, deactivated or destroyed while in contact sends Exit at once to
// the other side, and to its own side unless its object is being destroyed (only for contacts
// whose Enter has gone out).
// A callback may destroy or deactivate anything: the callbacks still owed to something that
// is gone, or to a contact that ended meanwhile, are dropped.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CollisionMatrix.h"

class b2World;
class b2Fixture;

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

class Physics2DSystem final : public WorldSystem {
public:
    Physics2DSystem();
    ~Physics2DSystem() override;

    void FixedStep(float dt) override;

    b2World& world() { return *world_; }
    CollisionMatrix& matrix() { return matrix_; }
    const CollisionMatrix& matrix() const { return matrix_; }
    Vector2 gravity() const;
    void SetGravity(Vector2 g);
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    bool autoSyncTransforms = true;

    // Pushes every transform and collider change to Box2D now.
    void SyncTransforms();
    // Syncs when autoSyncTransforms is on (queries call it first).
    void SyncForQuery() {
        if (autoSyncTransforms) SyncTransforms();
    }

    // The enabled Rigidbody2D on `go` or the nearest above it.
    Rigidbody2D* FindBody(const GameObject* go) const;
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    // How many times a collider's pose was worked out again since the world began: a collider
    // whose transforms have not changed since its last sync is not (see Collider2D::Sync).
    uint64_t colliderPoseSyncs() const { return colliderPoseSyncs_; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    struct Pair {
        uint64_t key;          // older serial in the high half
        Ref<Collider2D> a, b;  // a is the older collider
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        uint64_t key;
        Ref<Collider2D> a, b;
    };

    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);

    void UpdateTriggers();
    void Dispatch(const std::vector<Event>& events);
    void Send(Phase phase, Collider2D* receiver, Collider2D* other);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<class PhysicsContactFilter> filter_;
    CollisionMatrix matrix_;
    std::vector<Collider2D*> colliders_;  // enabled, in enable order
    std::vector<Rigidbody2D*> bodies_;
    std::unordered_map<const GameObject*, Rigidbody2D*> bodyByObject_;
    std::vector<Pair> pairs_;  // in contact, in begin order
    // Pairs in contact; true once their Enter has gone out (an Exit is owed only then).
    std::unordered_map<uint64_t, bool> pairKeys_;
    std::vector<std::pair<uint64_t, std::pair<Collider2D*, Collider2D*>>> found_;  // scratch
    uint64_t colliderPoseSyncs_ = 0;
    uint64_t syncedClock_ = 0;    // Transform::ChangeClock() at the last SyncTransforms
    uint64_t bodiesVersion_ = 1;  // moves on whenever a body joins or leaves
};

}  // namespace engine
