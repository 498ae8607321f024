/*
 * Runs one Box2D world on the fixed step and works out trigger contacts itself. Colliders and
 * bodies join through AddCollider and AddBody; FixedStep then pushes their state into Box2D,
 * steps, writes poses back and calls UpdateTriggers. That method compares the overlaps it finds
 * with pairs_, turns the difference into events and hands them to Dispatch, which reaches the
 * components through Send. pairs_ and pairKeys_ describe the same contacts, so they change
 * together and must be up to date before Dispatch, because a callback may end contacts itself.
 */
#include "engine/physics/Physics2DSystem.h"

#include <algorithm>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/Box2DHelpers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Box2D makes physical contacts only; trigger contacts are found by UpdateTriggers, so that
// kinematic bodies see static triggers too.
class PhysicsContactFilter final : public b2ContactFilter {
public:
    explicit PhysicsContactFilter(const CollisionMatrix& m) : matrix_(m) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        auto* ca = reinterpret_cast<Collider2D*>(a->GetUserData().pointer);
        auto* cb = reinterpret_cast<Collider2D*>(b->GetUserData().pointer);
        // A fixture without a collider has no layer to look up, so it collides with everything
        // that is not a sensor.
        if (!ca || !cb) return true;
        return matrix_.Collides(ca->builtLayer_, cb->builtLayer_);
    }

private:
    // Held by reference, so later changes made through matrix() reach the filter. Physics2DSystem
    // builds the filter before its matrix_ member, so the constructor may bind this reference but
    // must not read through it.
    const CollisionMatrix& matrix_;
};

namespace {

Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Gives the same key for either argument order: serials 7 and 3 both ways give (3 << 32) | 7.
// Sorting keys therefore sorts by the older collider first, then by the other. Serials must fit in
// 32 bits for keys to stay distinct.
uint64_t PairKey(const Collider2D* x, const Collider2D* y) {
    uint64_t a = x->serial(), b = y->serial();
    if (a > b) std::swap(a, b);
    return (a << 32) | (b & 0xffffffffu);
}

}  // namespace

Physics2DSystem::Physics2DSystem()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      filter_(std::make_unique<PhysicsContactFilter>(matrix_)) {
    world_->SetAllowSleeping(false);
    // Box2D keeps only the raw pointer, so filter_ must outlive its use by the world; the
    // destructor clears it before the world goes.
    world_->SetContactFilter(filter_.get());
    // Without a settings asset the matrix keeps its defaults. A parse or configuration error is
    // logged and the world still starts.
    if (auto settings = Resources::Load<TextAsset>("ProjectSettings")) {
        const std::string file = "ProjectSettings.json";
        try {
            matrix_.Configure(Content::ParseJson(settings->text, file), file);
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
}

Physics2DSystem::~Physics2DSystem() {
    // Normally empty by now (the world destroys its objects first); forget what Box2D frees.
    for (Collider2D* c : colliders_) {
        c->fixtures_.clear();
        c->ownBody_ = nullptr;
        c->attached_ = nullptr;
        c->system_ = nullptr;
        c->registered_ = false;
    }
    // With body_ null, OnDisable and ~Rigidbody2D skip RemoveBody, so a body that outlives this
    // system never calls into it.
    for (Rigidbody2D* rb : bodies_) {
        rb->body_ = nullptr;
        rb->system_ = nullptr;
    }
    world_->SetContactFilter(nullptr);
    world_.reset();
}

Vector2 Physics2DSystem::gravity() const { return b2h::From(world_->GetGravity()); }
void Physics2DSystem::SetGravity(Vector2 g) { world_->SetGravity(b2h::To(g)); }

// Climbs from `go` to the root and returns the first body met. When one object has several bodies,
// both branches answer with the one held in bodyByObject_, which is why the short path looks it up
// there instead of returning rb.
Rigidbody2D* Physics2DSystem::FindBody(const GameObject* go) const {
    if (bodyByObject_.empty() || !go) return nullptr;
    if (bodies_.size() <= 8) {
        // Few bodies (the usual case): comparing is cheaper than hashing at every level.
        for (Transform* t = go->transform(); t; t = t->parent())
            for (Rigidbody2D* rb : bodies_)
                if (rb->gameObject() == t->gameObject()) return bodyByObject_.at(t->gameObject());
        return nullptr;
    }
    for (Transform* t = go->transform(); t; t = t->parent()) {
        auto it = bodyByObject_.find(t->gameObject());
        if (it != bodyByObject_.end()) return it->second;
    }
    return nullptr;
}

// Only registers the collider; no fixture is made here. SyncTransforms later calls its Sync.
void Physics2DSystem::AddCollider(Collider2D* c) {
    if (c->registered_) return;
    c->registered_ = true;
    colliders_.push_back(c);
}

// Ends the collider's contacts first, collecting an Exit for those whose Enter was sent, then
// frees its Box2D objects and unregisters it. Dispatch comes last so that callbacks see the
// collider already gone from every list.
void Physics2DSystem::RemoveCollider(Collider2D* c) {
    std::vector<Event> exits;
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.a.get() != c && p.b.get() != c) return false;
        auto it = pairKeys_.find(p.key);
        if (it != pairKeys_.end() && it->second) exits.push_back({Phase::Exit, p.key, p.a, p.b});
        pairKeys_.erase(p.key);
        return true;
    });
    c->DestroyFixtures();
    c->DestroyOwnBody();
    c->attached_ = nullptr;
    c->registered_ = false;
    std::erase(colliders_, c);
    Dispatch(exits);
}

void Physics2DSystem::AddBody(Rigidbody2D* rb) {
    if (rb->body_) return;
    rb->CreateBody(*this);
    ++bodiesVersion_;
    bodies_.push_back(rb);
    // emplace does not overwrite, so the first body registered for an object stays the one
    // FindBody returns.
    bodyByObject_.emplace(rb->gameObject(), rb);
}

// Fixtures must go before the body: Box2D frees a body's fixtures along with it, which would leave
// the colliders holding dead pointers. Trigger pairs are left alone; the next UpdateTriggers
// decides whether they continue or end.
void Physics2DSystem::RemoveBody(Rigidbody2D* rb) {
    for (Collider2D* c : colliders_)
        if (c->attached_ == rb) {
            c->DestroyFixtures();
            c->attached_ = nullptr;
        }
    rb->DestroyBody();
    ++bodiesVersion_;
    std::erase(bodies_, rb);
    auto it = bodyByObject_.find(rb->gameObject());
    if (it != bodyByObject_.end() && it->second == rb) {
        bodyByObject_.erase(it);
        // Another body on the same object takes over the map entry, keeping the rule that each
        // object in bodies_ can be found in bodyByObject_.
        for (Rigidbody2D* other : bodies_)
            if (other->gameObject() == rb->gameObject()) {
                bodyByObject_.emplace(other->gameObject(), other);
                break;
            }
    }
}

// Bodies take their new poses before the colliders sync. Mass comes last because ApplyMass reads
// the fixtures, which a collider sync may have rebuilt.
void Physics2DSystem::SyncTransforms() {
    uint64_t clock = Transform::ChangeClock();
    bool anyTransformChanged = clock != syncedClock_;
    syncedClock_ = clock;
    for (Rigidbody2D* rb : bodies_) rb->SyncFromTransform();
    for (Collider2D* c : colliders_) c->Sync(*this, anyTransformChanged);
    for (Rigidbody2D* rb : bodies_)
        if (rb->massDirty_) rb->ApplyMass();
}

void Physics2DSystem::FixedStep(float dt) {
    SyncTransforms();
    for (Rigidbody2D* rb : bodies_) rb->BeforeStep(dt);
    world_->Step(dt, 8, 3);
    // AfterStep can still move bodies, to a MovePosition target or back along a frozen axis, so
    // triggers are looked for only afterwards.
    for (Rigidbody2D* rb : bodies_) rb->AfterStep();
    UpdateTriggers();
}

// Queries the world around every fixture of each enabled, non-static body, then merges the result
// with the contacts of the last step. With pairs_ {A, B} and found_ {B, C} the events are Exit A,
// Stay B, Enter C, and pairs_ becomes {B, C}.
void Physics2DSystem::UpdateTriggers() {
    found_.clear();
    struct Query final : b2QueryCallback {
        Physics2DSystem* self = nullptr;
        b2Fixture* fixture = nullptr;
        Collider2D* collider = nullptr;
        // Returning true tells Box2D to go on with the query, so rejected fixtures return true as
        // well; false would end the search early.
        bool ReportFixture(b2Fixture* g) override {
            if (g->GetBody() == fixture->GetBody()) return true;
            if (!fixture->IsSensor() && !g->IsSensor()) return true;
            Collider2D* other = ColliderOf(g);
            if (!other || other == collider) return true;
            if (!self->matrix_.Collides(collider->builtLayer_, other->builtLayer_)) return true;
            // The query compares bounding boxes only, so the shapes themselves are tested here.
            if (!b2h::Touching(*fixture, *g)) return true;
            bool older = collider->serial() < other->serial();
            self->found_.push_back(
                {PairKey(collider, other), older ? std::pair{collider, other} : std::pair{other, collider}});
            return true;
        }
    } query;
    query.self = this;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        // A disabled body's fixtures have no broad-phase proxies, so there is no AABB to ask for.
        // Skipping static bodies as the starting side is what keeps two static colliders from
        // reporting.
        if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            query.fixture = f;
            query.collider = ColliderOf(f);
            if (!query.collider) continue;
            world_->QueryAABB(&query, f->GetAABB(0));
        }
    }
    // A pair turns up twice when both bodies move, and more often when a collider has several
    // fixtures. Sorting puts duplicates side by side for std::unique, allows the binary search
    // below and sets the order of the Enter events.
    std::sort(found_.begin(), found_.end(), [](auto& x, auto& y) { return x.first < y.first; });
    found_.erase(
        std::unique(found_.begin(), found_.end(), [](auto& x, auto& y) { return x.first == y.first; }),
        found_.end());

    std::vector<Event> events;
    std::vector<Pair> kept;
    kept.reserve(pairs_.size() + found_.size());
    for (Pair& p : pairs_) {
        auto at = std::lower_bound(found_.begin(), found_.end(), p.key,
                                   [](const auto& x, uint64_t k) { return x.first < k; });
        bool still = at != found_.end() && at->first == p.key;
        if (still) {
            // The event copies p's references, so it has to be built before p is moved into kept.
            events.push_back({Phase::Stay, p.key, p.a, p.b});
            kept.push_back(std::move(p));
        } else {
            pairKeys_.erase(p.key);
            events.push_back({Phase::Exit, p.key, p.a, p.b});
        }
    }
    for (auto& [key, colliders] : found_) {
        // emplace fails for a pair already in contact, which leaves only new ones. The flag stays
        // false until Dispatch starts sending the Enter.
        if (!pairKeys_.emplace(key, false).second) continue;
        kept.push_back({key, colliders.first, colliders.second});
        events.push_back({Phase::Enter, key, colliders.first, colliders.second});
    }
    // Committed before any callback runs, since RemoveCollider edits pairs_ and pairKeys_ from
    // inside one. The events are a local list and are not disturbed.
    pairs_ = std::move(kept);
    Dispatch(events);
}

void Physics2DSystem::Dispatch(const std::vector<Event>& events) {
    for (const Event& e : events) {
        for (int side = 0; side < 2; ++side) {
            // A contact that ended during earlier callbacks owes no Stay or Enter any more.
            if (e.phase != Phase::Exit) {
                auto it = pairKeys_.find(e.key);
                if (it == pairKeys_.end()) break;
                // Set before Send, so that a collider removed inside its own Enter callback is
                // still owed an Exit.
                it->second = true;
            }
            Collider2D* a = e.a.get();
            Collider2D* b = e.b.get();
            if (!a || !b) break;
            if (side == 0)
                Send(e.phase, a, b);
            else
                Send(e.phase, b, a);
        }
    }
}

// Collects the receivers as references before calling any of them, because a callback may add,
// remove or destroy components. Each is checked again just before its call, and delivery stops
// once the other collider is gone.
void Physics2DSystem::Send(Phase phase, Collider2D* receiver, Collider2D* other) {
    GameObject* own = receiver->gameObject();
    if (!own) return;
    // An object being destroyed hears nothing more; the body's object above it still does.
    std::vector<Ref<Component>> targets;
    if (!own->IsDestroyed())
        for (auto& c : own->components()) targets.emplace_back(c.get());
    // The check against `own` keeps components from hearing the event twice when the body sits on
    // the collider's object.
    if (Rigidbody2D* rb = FindBody(own); rb && rb->gameObject() != own && !rb->gameObject()->IsDestroyed())
        for (auto& c : rb->gameObject()->components()) targets.emplace_back(c.get());
    Ref<Collider2D> otherRef(other);
    for (auto& t : targets) {
        Component* c = t.get();
        Collider2D* o = otherRef.get();
        if (!o) return;
        if (!c || !c->gameObject() || c->gameObject()->IsDestroyed()) continue;
        switch (phase) {
            case Phase::Enter:
                c->OnTriggerEnter2D(o);
                break;
            case Phase::Stay:
                c->OnTriggerStay2D(o);
                break;
            case Phase::Exit:
                c->OnTriggerExit2D(o);
                break;
        }
    }
}

}  // namespace engine
