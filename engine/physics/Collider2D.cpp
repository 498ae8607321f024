/*
 * Keeps the Box2D fixtures of a collider in step with its fields, its transform and the body that
 * carries them. Sync finds the carrying body, either that of a Rigidbody2D or a static body owned
 * by the collider, works out the map from collider space to body space, and rebuilds the fixtures
 * only if that map, the body or the shape key changed. Subclasses supply the outlines and key
 * values. The queries at the end ask the system to sync first and then read the fixtures, so their
 * answers follow recent edits.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/ConvexPieces.h"
#include "engine/physics/Physics2DSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

std::atomic<uint64_t> g_nextSerial{1};

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Box2D welds points closer than half a linear slop and rejects pieces without area.
bool CleanPiece(std::vector<Vector2>& piece) {
    // The extra one percent makes this weld slightly wider than Box2D's own, so points kept here
    // are not merged again there.
    constexpr float kWeld = 0.5f * b2_linearSlop * 1.01f;
    std::vector<Vector2> kept;
    for (Vector2 p : piece) {
        bool unique = std::none_of(kept.begin(), kept.end(),
                                   [&](Vector2 q) { return (p - q).SqrMagnitude() < kWeld * kWeld; });
        if (unique) kept.push_back(p);
    }
    piece = std::move(kept);
    // Counted after welding, which can leave fewer than three points.
    return piece.size() >= 3 && piece.size() <= b2_maxPolygonVertices && SignedArea2(piece) > 2e-5f;
}

// The nearest point of one fixture to `p`, and its distance (0 inside).
Vector2 NearestOnFixture(const b2Fixture& f, Vector2 p, float& distance) {
    b2CircleShape point;
    // A circle of radius zero stands in for the point, since b2Distance compares two shapes.
    point.m_radius = 0;
    point.m_p = ToB2(p);
    b2DistanceInput in;
    in.proxyA.Set(f.GetShape(), 0);
    in.proxyB.Set(&point, 0);
    in.transformA = f.GetBody()->GetTransform();
    in.transformB.SetIdentity();
    // Distances are measured to the core, which for a circle is its centre; the radius is applied
    // by hand below.
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    Vector2 core = FromB2(out.pointA);
    if (f.GetType() == b2Shape::e_circle) {
        float r = f.GetShape()->m_radius;
        if (out.distance <= r) {
            distance = 0;
            return p;
        }
        distance = out.distance - r;
        // Steps from the centre towards p by the radius. With centre (0, 0), r 1 and p (3, 0), the
        // distance is 2 and the point (1, 0). The division is sound because out.distance is
        // greater than r here.
        return core + (p - core) * (r / out.distance);
    }
    distance = out.distance;
    return f.GetType() == b2Shape::e_polygon && out.distance <= 0 ? p : core;
}

}  // namespace

// In Record mode the points are appended. Otherwise they are compared with the values recorded at
// the same position, so both walks must add the same things in the same order.
void ShapeKey::Add(const std::vector<Vector2>& points) {
    if (mode_ == Mode::Record) {
        for (Vector2 p : points) values_.insert(values_.end(), {p.x, p.y});
        return;
    }
    size_t end = at_ + 2 * points.size();
    if (end > values_.size()) {
        matches_ = false;
    } else if (matches_) {
        const float* recorded = values_.data() + at_;
        for (Vector2 p : points) {
            // Written as a negated equality so that NaN counts as a change.
            if (!(recorded[0] == p.x && recorded[1] == p.y)) {
                matches_ = false;
                break;
            }
            recorded += 2;
        }
    }
    // Advances after a mismatch too, so at_ still reflects the full length of the walk.
    at_ = end;
}

Collider2D::Collider2D() : serial_(g_nextSerial++) {}

Collider2D::~Collider2D() {
    // OnDisable normally did this; this covers a collider torn down with its world.
    if (registered_ && system_) {
        DestroyFixtures();
        DestroyOwnBody();
        std::erase(system_->colliders_, this);
    }
}

// A collider without a game object reports layer 0.
int Collider2D::layer() const { return gameObject() ? gameObject()->layer() : 0; }

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!gameObject()) return nullptr;
    if (auto* sys = World::Current().FindSystem<Physics2DSystem>()) return sys->FindBody(gameObject());
    return nullptr;
}

void Collider2D::OnEnable() {
    system_ = &World::Current().System<Physics2DSystem>();
    system_->AddCollider(this);
}

void Collider2D::OnDisable() {
    if (system_ && registered_) system_->RemoveCollider(this);
}

// At most one of the two is set: Sync destroys the own body before attaching, and detaches before
// creating an own body.
b2Body* Collider2D::body() const { return attached_ ? attached_->body_ : ownBody_; }

// Clearing the key marks the collider as unbuilt, which makes the next Sync create fixtures again.
// The mass is marked stale only if an attached body really lost shapes.
void Collider2D::DestroyFixtures() {
    if (b2Body* b = body())
        for (b2Fixture* f : fixtures_) b->DestroyFixture(f);
    if (attached_ && !fixtures_.empty()) attached_->massDirty_ = true;
    fixtures_.clear();
    key_.Clear();
}

void Collider2D::DestroyOwnBody() {
    if (ownBody_ && system_) system_->world_->DestroyBody(ownBody_);
    ownBody_ = nullptr;
}

// Works from cheap checks to costly ones: first whether anything moved, then which body applies,
// then the pose, and last the fixtures.
void Collider2D::Sync(Physics2DSystem& system, bool anyTransformChanged) {
    // The key is non-empty after a build even if the shapes were too small to give a fixture, so
    // such a collider is not rebuilt on each call.
    bool built = !key_.empty() && (attached_ || ownBody_);
    bool unmoved = built && (!anyTransformChanged || !transform()->PlacementChangedSince(syncedAt_));
    bool sameParents = unmoved || !transform()->ParentsChangedSince(syncedAt_);
    // The body that takes the shapes changes only with the bodies or the hierarchy, not when
    // something above merely moved.
    bool sameBody = built && bodiesSeen_ == system.bodiesVersion_ && sameParents;
    // The body lookup is skipped while neither the set of bodies nor the chain of parents has
    // changed.
    Rigidbody2D* rb = sameBody ? attached_ : system.FindBody(gameObject());
    bodiesSeen_ = system.bodiesVersion_;
    // Placed as before (no transform above or on it changed, the same body takes the shapes):
    // only the shape fields can have changed.
    if (unmoved && rb == attached_) {
        if (!ShapeKeyChanged()) return;
        // This clears the key as well, so the new key must be recorded after it. The stored
        // shapeToBody_ still holds because nothing moved.
        DestroyFixtures();
        CreateFixtures(system, shapeToBody_);
        RecordShapeKey();
        return;
    }
    ++system.colliderPoseSyncs_;
    // Must come before syncedAt_ is updated, as WorldPose uses the old stamp to find the levels
    // that changed.
    PhysicsAffine2D world = WorldPose(sameParents);
    syncedAt_ = Transform::ChangeClock();
    PhysicsAffine2D bodyPose;
    if (rb) {
        if (ownBody_) {
            // Fixtures go first: destroying a Box2D body frees its fixtures, which would leave
            // fixtures_ with dangling pointers.
            DestroyFixtures();
            DestroyOwnBody();
        }
        if (attached_ != rb) {
            // Has to run before attached_ changes, because body() must still return the body that
            // holds the old fixtures.
            DestroyFixtures();
            attached_ = rb;
        }
        bodyPose = PhysicsAffine2D::Rigid(rb->syncedPosition_, rb->syncedAngle_);
    } else {
        if (attached_) {
            DestroyFixtures();
            attached_ = nullptr;
        }
        Vector2 p = world.Translation();
        // A transform that only slides (the radish scrolling) keeps its turn: atan2, cos and sin
        // are worked out again only when its x axis changed in any bit.
        if (!ownTurn_.known ||
            std::bit_cast<uint64_t>(Vector2{world.a, world.b}) != std::bit_cast<uint64_t>(ownTurn_.axis)) {
            // Comparing bits also tells 0 from -0, as atan2 does: an axis of (-1, 0) gives pi,
            // (-1, -0) gives -pi.
            ownTurn_.known = true;
            ownTurn_.axis = {world.a, world.b};
            ownTurn_.angle = world.Angle();
            // Stored without a position; the translation is filled in below on each pass.
            ownTurn_.rotation = PhysicsAffine2D::Rigid({}, ownTurn_.angle);
        }
        float angle = ownTurn_.angle;
        if (!ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(p);
            def.angle = angle;
            ownBody_ = system.world_->CreateBody(&def);
            ownBodyPosition_ = p;
            ownBodyAngle_ = angle;
        } else if (p != ownBodyPosition_ || angle != ownBodyAngle_) {
            ownBody_->SetTransform(ToB2(p), angle);
            ownBodyPosition_ = p;
            ownBodyAngle_ = angle;
        }
        bodyPose = ownTurn_.rotation;
        bodyPose.tx = p.x;
        bodyPose.ty = p.y;
    }
    // Movement shared by body and collider cancels out. For an unturned own body at (5, 0) and a
    // collider there with scale 2, the result is a plain scale by 2, wherever the pair slides.
    PhysicsAffine2D toBody = bodyPose.Inverse() * world;

    bool shapeChanged = ShapeKeyChanged();
    // Far from the origin the round trip through the body's pose loses more digits.
    float tolerance = 1e-4f * std::max(1.0f, std::fabs(world.tx) + std::fabs(world.ty));
    // An empty key covers a first build and a change of body. The tolerance is 0.0001 near the
    // origin and 0.05 at (300, 200). shapeToBody_ is updated only on a rebuild, so small drifts
    // add up against the built pose instead of slipping through one by one.
    if (key_.empty() || shapeChanged || !toBody.NearlyEquals(shapeToBody_, tolerance)) {
        DestroyFixtures();
        CreateFixtures(system, toBody);
        RecordShapeKey();
        shapeToBody_ = toBody;
    }
}

// Comparing and recording share this walk, which keeps their order identical. Trigger flag and
// layer come first, so changing either rebuilds the fixtures too.
void Collider2D::WalkShapeKey(ShapeKey::Mode mode) {
    key_.Start(mode);
    key_.Add({isTrigger ? 1.0f : 0.0f, static_cast<float>(layer())});
    AddShapeKey(key_);
}

// worldChain_[i] holds the product of the local maps from the collider up to level i, so the last
// entry is the world pose. Changed parents make the cached products meaningless, hence the clear.
PhysicsAffine2D Collider2D::WorldPose(bool sameParents) {
    if (!sameParents) worldChain_.clear();
    size_t level = 0;
    bool kept = true;
    for (const Transform* t = transform(); t; t = t->parent(), ++level) {
        // Once one level has changed, kept stays false, since the products above contain it. If
        // the middle of three levels moved, entry 0 is reused and entries 1 and 2 are redone.
        kept = kept && level < worldChain_.size() && !t->LocalChangedSince(syncedAt_);
        if (kept) continue;
        PhysicsAffine2D local = PhysicsAffine2D::Local(*t);
        PhysicsAffine2D product = level == 0 ? local : local * worldChain_[level - 1];
        if (level < worldChain_.size())
            worldChain_[level] = product;
        else
            worldChain_.push_back(product);
    }
    return worldChain_.back();
}

bool Collider2D::ShapeKeyChanged() {
    WalkShapeKey(ShapeKey::Mode::Compare);
    return !key_.Matched();
}

void Collider2D::RecordShapeKey() { WalkShapeKey(ShapeKey::Mode::Record); }

// Appends to fixtures_ without clearing it, so callers run DestroyFixtures first.
void Collider2D::CreateFixtures(Physics2DSystem&, const PhysicsAffine2D& toBody) {
    b2Body* b = body();
    if (!b) return;
    ColliderShapes shapes;
    BuildShapes(shapes);
    b2FixtureDef def;
    def.isSensor = isTrigger;
    def.density = 1;
    def.friction = 0.4f;
    def.restitution = 0;
    // Lets code that is handed a fixture find the collider it came from.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    for (auto& c : shapes.circles) {
        // A circle stays a circle under uneven scale: radius 0.5 with axis scales 2 and 3 becomes
        // 1.5.
        float r = c.radius * toBody.MaxAxisScale();
        // The negated comparison also skips a NaN radius.
        if (!(r > 0.5f * b2_linearSlop)) continue;
        b2CircleShape s;
        s.m_p = ToB2(toBody.Apply(c.center));
        s.m_radius = r;
        // A pointer to a local is enough, because CreateFixture clones the shape.
        def.shape = &s;
        fixtures_.push_back(b->CreateFixture(&def));
    }
    for (auto& poly : shapes.polygons) {
        std::vector<Vector2> points;
        points.reserve(poly.size());
        // Mapped before splitting, so the piece checks work on the sizes Box2D will see.
        for (Vector2 p : poly) points.push_back(toBody.Apply(p));
        for (auto& piece : ConvexPieces(std::move(points), b2_maxPolygonVertices)) {
            if (!CleanPiece(piece)) continue;
            std::vector<b2Vec2> v;
            for (Vector2 p : piece) v.push_back(ToB2(p));
            b2PolygonShape s;
            s.Set(v.data(), static_cast<int32>(v.size()));
            def.shape = &s;
            fixtures_.push_back(b->CreateFixture(&def));
        }
    }
    for (auto& [from, to] : shapes.edges) {
        Vector2 a = toBody.Apply(from), e = toBody.Apply(to);
        // Length is measured after mapping, so a strongly shrunken edge is left out.
        if ((e - a).Magnitude() < b2_linearSlop) continue;
        b2EdgeShape s;
        s.SetTwoSided(ToB2(a), ToB2(e));
        def.shape = &s;
        fixtures_.push_back(b->CreateFixture(&def));
    }
    builtLayer_ = layer();
    // New shapes change the mass of an attached body; a static own body needs no such mark.
    if (attached_) attached_->massDirty_ = true;
}

Bounds2D Collider2D::bounds() const {
    if (system_) system_->SyncForQuery();
    bool any = false;
    Vector2 lo, hi;
    auto grow = [&](Vector2 p, float r) {
        Vector2 l{p.x - r, p.y - r}, h{p.x + r, p.y + r};
        // The first point starts the box; growing from the default corners instead could pull in a
        // point that is not on the shape.
        if (!any) {
            lo = l;
            hi = h;
            any = true;
        } else {
            lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
            hi = {std::max(hi.x, h.x), std::max(hi.y, h.y)};
        }
    };
    for (b2Fixture* f : fixtures_) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        const b2Shape* s = f->GetShape();
        switch (s->GetType()) {
            case b2Shape::e_circle: {
                auto* c = static_cast<const b2CircleShape*>(s);
                // The radius widens the box on each side: centre (2, 1) with radius 0.5 spans
                // (1.5, 0.5) to (2.5, 1.5).
                grow(FromB2(b2Mul(xf, c->m_p)), c->m_radius);
                break;
            }
            case b2Shape::e_polygon: {
                auto* p = static_cast<const b2PolygonShape*>(s);
                // Passing 0 leaves out the thin skin Box2D adds around polygons.
                for (int32 i = 0; i < p->m_count; ++i) grow(FromB2(b2Mul(xf, p->m_vertices[i])), 0);
                break;
            }
            case b2Shape::e_edge: {
                auto* e = static_cast<const b2EdgeShape*>(s);
                grow(FromB2(b2Mul(xf, e->m_vertex1)), 0);
                grow(FromB2(b2Mul(xf, e->m_vertex2)), 0);
                break;
            }
            default:
                break;
        }
    }
    // Without fixtures the result is a box of zero size at the object's position.
    if (!any) {
        Vector2 p = transform() ? Vector2(transform()->position()) : Vector2{};
        return {p, {}};
    }
    return Bounds2D::FromMinMax(lo, hi);
}

// Edges never contain a point in Box2D, so a collider made of edges alone answers false.
bool Collider2D::OverlapPoint(Vector2 point) const {
    if (system_) system_->SyncForQuery();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}

Vector2 Collider2D::ClosestPoint(Vector2 position) const {
    if (system_) system_->SyncForQuery();
    Vector2 best = position;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (b2Fixture* f : fixtures_) {
        float d = 0;
        Vector2 p = NearestOnFixture(*f, position, d);
        // A point inside or on any fixture is its own closest point, so the search ends here. With
        // no fixtures the input also comes back unchanged.
        if (d <= 0) return position;
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

}  // namespace engine

namespace engine {
// Box and circle name this type as their base when they register, and add only their own field
// there.
RADISH_COMPONENT(Collider2D, Component) {
    t.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
}
}  // namespace engine
