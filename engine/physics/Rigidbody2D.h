#pragma once
// A 2D rigid body. Dynamic bodies fall and collide, kinematic bodies move only as told (by
// velocity, MovePosition or their transform), static bodies do not move. After each physics
// step a moving body's position and z rotation are written back to its transform; a transform
// changed by a script in between moves (teleports) the body before the next step.
// Angles are in degrees, angular velocity in degrees per second. `mass` is the body's whole
// mass, whatever the size of its shapes.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

class b2Body;

namespace engine {

class Physics2DSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

namespace RigidbodyConstraints2D {
constexpr int None = 0;
constexpr int FreezePositionX = 1;
constexpr int FreezePositionY = 2;
constexpr int FreezeRotation = 4;
constexpr int FreezePosition = FreezePositionX | FreezePositionY;
constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints2D

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }
    // A body that is not simulated takes part in nothing: no motion, contacts or queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool value);
    float mass() const { return mass_; }
    void SetMass(float value);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float value);
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    int constraints() const { return constraints_; }
    void SetConstraints(int flags);
    bool freezeRotation() const { return (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0; }
    void SetFreezeRotation(bool value);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // The body's pose in the physics world (the transform's after the last step or sync).
    Vector2 position() const;
    float rotation() const;
    // Moves the body to `target` during the next step, sweeping (so it touches what lies between).
    void MovePosition(Vector2 target);
    void MoveRotation(float degrees);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DSystem;
    friend class Collider2D;

    void CreateBody(Physics2DSystem& system);
    void DestroyBody();
    void ApplyMass();
    void ApplyType();
    // Before a step: a moved transform teleports the body, pending moves set its velocity.
    void SyncFromTransform();
    void BeforeStep(float dt);
    void AfterStep();
    void WriteToTransform();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    int constraints_ = RigidbodyConstraints2D::None;
    Vector2 velocity_;  // kept while there is no body
    float angularVelocity_ = 0;

    Physics2DSystem* system_ = nullptr;
    b2Body* body_ = nullptr;
    bool massDirty_ = true;
    // The transform's world pose as last read (the body's pose from it, or its pose written back).
    Vector2 syncedPosition_;
    float syncedAngle_ = 0;  // radians
    uint64_t syncedAt_ = 0;  // Transform::ChangeClock() at that reading
    bool movePending_ = false;
    Vector2 moveTarget_;
    bool rotatePending_ = false;
    float rotateTarget_ = 0;  // radians
    Vector2 savedVelocity_;
    float savedAngularVelocity_ = 0;
    Vector2 frozenPosition_;
};

}  // namespace engine

RADISH_ENUM(engine::RigidbodyType2D, "Dynamic", "Kinematic", "Static");
