/*
 * Keeps a Box2D body in step with a transform and with the settings stored on the component.
 * Setters store the value and pass it on when a body exists, so settings survive while it does
 * not; CreateBody applies them again. In a fixed step SyncFromTransform, BeforeStep and AfterStep
 * run in that order, and WriteToTransform ends the last. The synced pose and clock are shared by
 * both directions, which is how a script's move is told apart from the body's own write-back.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Affine2D.h"
#include "engine/physics/Box2DHelpers.h"
#include "engine/physics/Physics2DSystem.h"

namespace engine {
namespace {

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Brings an angle into [-pi, pi], so turns take the short way: a difference of 340 degrees becomes
// -20.
float WrapAngle(float radians) { return std::remainder(radians, 2.0f * kPi); }

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // body_ is already null after OnDisable or once the system has been destroyed, so the body is
    // not removed twice.
    if (body_ && system_) system_->RemoveBody(this);
}

void Rigidbody2D::OnEnable() {
    system_ = &World::Current().System<Physics2DSystem>();
    system_->AddBody(this);
}

void Rigidbody2D::OnDisable() {
    if (system_ && body_) system_->RemoveBody(this);
}

// Starts from the transform's current pose and records it as synced, so the first sync does not
// teleport the body. Mass waits for massDirty_, because no fixtures exist yet.
void Rigidbody2D::CreateBody(Physics2DSystem& system) {
    PhysicsAffine2D w = PhysicsAffine2D::World(*transform());
    syncedPosition_ = w.Translation();
    syncedAngle_ = w.Angle();
    syncedAt_ = Transform::ChangeClock();
    b2BodyDef def;
    def.type = ToB2(bodyType_);
    def.position = b2h::To(syncedPosition_);
    def.angle = syncedAngle_;
    def.linearVelocity = b2h::To(velocity_);
    def.angularVelocity = freezeRotation() ? 0.0f : angularVelocity_ * kDeg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation();
    def.allowSleep = false;
    def.enabled = simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = system.world().CreateBody(&def);
    massDirty_ = true;
    // A move asked for before the body existed is dropped.
    movePending_ = rotatePending_ = false;
}

// Saves the live velocities first, so that a body created again later carries on with them.
void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    velocity_ = b2h::From(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * kRad2Deg;
    system_->world().DestroyBody(body_);
    body_ = nullptr;
}

// Box2D derives mass from the shapes; this replaces it with mass_. Static and kinematic bodies are
// left alone.
void Rigidbody2D::ApplyMass() {
    massDirty_ = false;
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    if (body_->GetFixtureList() && md.mass > 0) {
        // Keep the shapes' centre and inertia, scaled to the body's mass.
        md.I *= mass_ / md.mass;
        md.mass = mass_;
    } else {
        md.mass = mass_;
        md.center.SetZero();
        md.I = 0;
    }
    body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (body_) {
        // SetType makes Box2D work the mass out from the shapes again, so ApplyMass has to follow.
        body_->SetType(ToB2(type));
        body_->SetAwake(true);
        massDirty_ = true;
        ApplyMass();
    }
}

void Rigidbody2D::SetSimulated(bool value) {
    simulated_ = value;
    if (body_) body_->SetEnabled(value);
}

void Rigidbody2D::SetMass(float value) {
    // Zero, negative and NaN values become 1e-4, because Box2D would replace a mass of zero or
    // less with 1.
    mass_ = value > 1e-4f ? value : 1e-4f;
    if (body_) ApplyMass();
}

void Rigidbody2D::SetGravityScale(float value) {
    gravityScale_ = value;
    if (body_) body_->SetGravityScale(value);
}

void Rigidbody2D::SetDrag(float value) {
    drag_ = value;
    if (body_) body_->SetLinearDamping(value);
}

void Rigidbody2D::SetAngularDrag(float value) {
    angularDrag_ = value;
    if (body_) body_->SetAngularDamping(value);
}

void Rigidbody2D::SetConstraints(int flags) {
    // Unknown bits are dropped: 12 becomes 4, FreezeRotation. Box2D handles only the rotation
    // flag; AfterStep enforces the position flags.
    constraints_ = flags & RigidbodyConstraints2D::FreezeAll;
    if (freezeRotation()) angularVelocity_ = 0;
    if (body_) body_->SetFixedRotation(freezeRotation());  // also stops its turning
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    SetConstraints(value ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                         : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

Vector2 Rigidbody2D::velocity() const { return body_ ? b2h::From(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(b2h::To(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // Box2D would keep turning a fixed-rotation body at a velocity set on it.
    if (freezeRotation()) degreesPerSecond = 0;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vector2 Rigidbody2D::position() const {
    if (body_) return b2h::From(body_->GetPosition());
    return transform() ? Vector2(transform()->position()) : Vector2{};
}

float Rigidbody2D::rotation() const {
    if (body_) return body_->GetAngle() * kRad2Deg;
    return transform() ? PhysicsAffine2D::World(*transform()).Angle() * kRad2Deg : 0.0f;
}

// Only records the target; BeforeStep and AfterStep carry it out. A later call before the step
// replaces it, and it stays pending while the body is static or not simulated.
void Rigidbody2D::MovePosition(Vector2 target) {
    movePending_ = true;
    moveTarget_ = target;
}

void Rigidbody2D::MoveRotation(float degrees) {
    rotatePending_ = true;
    rotateTarget_ = degrees * kDeg2Rad;
}

// Has no effect without a body; nothing is stored for later. An impulse changes the velocity at
// once, while a force acts during the next step.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(b2h::To(force), true);
    else
        body_->ApplyForceToCenter(b2h::To(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    // Torque is given in degree-based units, like angular velocity, and scaled to radians for
    // Box2D.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque * kDeg2Rad, true);
    else
        body_->ApplyTorque(torque * kDeg2Rad, true);
}

void Rigidbody2D::SyncFromTransform() {
    // An unchanged transform reads as it did.
    if (!transform()->PlacementChangedSince(syncedAt_)) return;
    PhysicsAffine2D w = PhysicsAffine2D::World(*transform());
    Vector2 p = w.Translation();
    float angle = w.Angle();
    syncedAt_ = Transform::ChangeClock();
    // The placement can change and still give the same pose. The body is then left untouched, and
    // syncedAt_ has already moved on, so the change is not examined again.
    if (p == syncedPosition_ && angle == syncedAngle_) return;
    body_->SetTransform(b2h::To(p), angle);
    body_->SetAwake(true);
    syncedPosition_ = p;
    syncedAngle_ = angle;
}

// Turns pending moves into the velocity that covers the distance in one step: from x = 1 to x = 3
// with dt 0.02 is 100 units per second. The previous velocity is saved, since this one serves only
// the sweep.
void Rigidbody2D::BeforeStep(float dt) {
    if (!body_ || !simulated_ || body_->GetType() == b2_staticBody) return;
    frozenPosition_ = b2h::From(body_->GetPosition());
    if (movePending_ && dt > 0) {
        savedVelocity_ = b2h::From(body_->GetLinearVelocity());
        body_->SetLinearVelocity(b2h::To((moveTarget_ - frozenPosition_) / dt));
    }
    if (rotatePending_ && dt > 0) {
        savedAngularVelocity_ = body_->GetAngularVelocity();
        body_->SetAngularVelocity(WrapAngle(rotateTarget_ - body_->GetAngle()) / dt);
    }
}

// Completes pending moves, applies frozen axes and then updates the transform. The target is set
// exactly, even where contacts or damping stopped the sweep short, and the saved velocity comes
// back.
void Rigidbody2D::AfterStep() {
    if (!body_ || !simulated_ || body_->GetType() == b2_staticBody) return;
    b2Vec2 p = body_->GetPosition();
    float angle = body_->GetAngle();
    b2Vec2 v = body_->GetLinearVelocity();
    if (movePending_) {
        p = b2h::To(moveTarget_);
        v = b2h::To(savedVelocity_);
        movePending_ = false;
    }
    if (rotatePending_) {
        angle = rotateTarget_;
        body_->SetAngularVelocity(savedAngularVelocity_);
        rotatePending_ = false;
    }
    // Runs after the move, so a frozen axis wins: a move from (1, 0) to (5, 2) with X frozen ends
    // at (1, 2).
    if (constraints_ & RigidbodyConstraints2D::FreezePositionX) {
        p.x = frozenPosition_.x;
        v.x = 0;
    }
    if (constraints_ & RigidbodyConstraints2D::FreezePositionY) {
        p.y = frozenPosition_.y;
        v.y = 0;
    }
    if (p != body_->GetPosition() || angle != body_->GetAngle()) body_->SetTransform(p, angle);
    body_->SetLinearVelocity(v);
    WriteToTransform();
}

// Writes only real changes, keeping the transform's z position. The turn since the last sync is
// applied on top of the existing rotation, so tilt about the other axes is not lost.
void Rigidbody2D::WriteToTransform() {
    Vector2 p = b2h::From(body_->GetPosition());
    float turn = WrapAngle(body_->GetAngle() - syncedAngle_);
    if (p == syncedPosition_ && std::fabs(turn) < 1e-7f) return;
    Transform* t = transform();
    t->SetPosition({p.x, p.y, t->position().z});
    if (std::fabs(turn) >= 1e-7f) t->SetRotation(Quaternion::Euler(0, 0, turn * kRad2Deg) * t->rotation());
    // What the transform reads back is what the next sync compares against.
    PhysicsAffine2D w = PhysicsAffine2D::World(*t);
    // Reading the pose back absorbs rounding in the transform; comparing with the body's own
    // values could make the next sync mistake this write for a script's move.
    syncedPosition_ = w.Translation();
    syncedAngle_ = w.Angle();
    syncedAt_ = Transform::ChangeClock();
}

// Properties go through the setters so that a live body follows. "constraints" replaces all flags
// while "freezeRotation" changes one of them, so whichever is applied last decides that flag.
RADISH_COMPONENT(Rigidbody2D, Component) {
    t.Property<RigidbodyType2D>("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType)
        .Property<bool>("simulated", &Rigidbody2D::simulated, &Rigidbody2D::SetSimulated)
        .Property<float>("mass", &Rigidbody2D::mass, &Rigidbody2D::SetMass)
        .Property<float>("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale)
        .Property<float>("drag", &Rigidbody2D::drag, &Rigidbody2D::SetDrag)
        .Property<float>("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::SetAngularDrag)
        .Property<int>("constraints", &Rigidbody2D::constraints, &Rigidbody2D::SetConstraints)
        .Property<bool>("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::SetFreezeRotation)
        .Property<Vector2>("velocity", &Rigidbody2D::velocity, &Rigidbody2D::SetVelocity)
        .Property<float>("angularVelocity", &Rigidbody2D::angularVelocity, &Rigidbody2D::SetAngularVelocity);
}

}  // namespace engine
