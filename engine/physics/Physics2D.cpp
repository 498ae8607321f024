/*
 * Answers ray and overlap queries from the Box2D world of the current World and passes settings on
 * to its Physics2DSystem. A query first calls SyncForQuery, so that pending transform changes
 * count, then collects fixtures by ray or box and filters them through Accepts. Fixtures are then
 * reduced to one result per collider, with creation order settling ties. Ray queries share Cast
 * and overlap queries share Overlapping; the single-result forms take the first entry of the list.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Box2DHelpers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2DSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

Physics2DSystem& Sys() { return World::Current().System<Physics2DSystem>(); }

// The fixture's user data holds the address of its collider; zero gives null, which must be
// checked before use.
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Decides whether a query may see a fixture: it has a collider, is not a trigger while those are
// switched off, and its layer's bit is set. The range check comes before the shift to keep it
// defined. With the mask ~(1 << 2), layer 2 is refused and layer 3 accepted.
bool Accepts(const Physics2DSystem& sys, const b2Fixture* f, int layerMask) {
    Collider2D* c = ColliderOf(f);
    if (!c) return false;
    if (f->IsSensor() && !sys.queriesHitTriggers) return false;
    int layer = c->layer();
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

// One crossing of one fixture, before crossings are merged per collider; fraction is measured
// along the cast length.
struct Hit {
    Collider2D* collider;
    float fraction;
    Vector2 point, normal;
};

// Far enough from `origin` to pass every shape in the world.
float Reach(b2World& world, Vector2 origin) {
    float reach = 0;
    // The farthest corner's dx² + dy² so far, in double: exact products, one rounding of the sum.
    // hypot never shrinks as that sum grows, so a corner whose sum is below it cannot lengthen
    // the reach, and only the others need hypot (a NaN sum compares false and gets it too).
    double farthest = -1;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (!b->IsEnabled()) continue;  // not simulated: no broad-phase box, and never hit
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            // Box2D's circle, polygon and edge shapes have a single child, so index 0 covers the
            // whole shape.
            const b2AABB& box = f->GetAABB(0);
            float dx =
                std::max(std::fabs(box.lowerBound.x - origin.x), std::fabs(box.upperBound.x - origin.x));
            float dy =
                std::max(std::fabs(box.lowerBound.y - origin.y), std::fabs(box.upperBound.y - origin.y));
            double squared = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
            if (squared < farthest) continue;
            farthest = std::max(farthest, squared);
            reach = std::max(reach, std::hypot(dx, dy));
        }
    }
    // The extra unit carries the ray past the farthest corner: a corner 3 across and 4 up gives 5
    // + 1 = 6. Zero tells Cast that there is nothing to reach.
    return reach > 0 ? reach + 1.0f : 0.0f;
}

// Colliders whose shapes pass `test`, oldest first, each once.
template <class Test>
std::vector<Collider2D*> Overlapping(Physics2DSystem& sys, b2AABB box, int layerMask, Test test) {
    struct Query final : b2QueryCallback {
        std::vector<Collider2D*> out;
        Physics2DSystem* sys;
        int mask;
        Test* test;
        bool ReportFixture(b2Fixture* f) override {
            // A collider with several fixtures can be added several times here; the duplicates are
            // removed after the query.
            if (Accepts(*sys, f, mask) && (*test)(*f)) out.push_back(ColliderOf(f));
            return true;
        }
    } q;
    q.sys = &sys;
    q.mask = layerMask;
    q.test = &test;
    // The box only preselects by broad-phase boxes, which are larger than the shapes, so `test`
    // makes the final decision.
    sys.world().QueryAABB(&q, box);
    // Sorting by serial also puts repeats of a collider side by side, which std::unique needs.
    std::sort(q.out.begin(), q.out.end(), [](auto* x, auto* y) { return x->serial() < y->serial(); });
    q.out.erase(std::unique(q.out.begin(), q.out.end()), q.out.end());
    // q.out is a member, not a local variable, so without the move it would be copied.
    return std::move(q.out);
}

std::vector<Collider2D*> AtPoint(Physics2DSystem& sys, Vector2 p, int layerMask) {
    b2AABB box;
    box.lowerBound = b2h::To(p);
    box.upperBound = b2h::To(p);
    // Box2D's edge shapes never contain a point, so fixtures with such shapes do not match.
    return Overlapping(sys, box, layerMask, [&](const b2Fixture& f) { return f.TestPoint(b2h::To(p)); });
}

std::vector<RaycastHit2D> Cast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                               bool firstOnly) {
    Physics2DSystem& sys = Sys();
    sys.SyncForQuery();
    Vector2 dir = direction.Normalized();
    // A zero direction or a negative or NaN distance finds nothing, not even a collider around the
    // origin. Distance 0 goes on and can still find that one.
    if (dir == Vector2{} || std::isnan(distance) || distance < 0) return {};
    float length = std::isinf(distance) ? Reach(sys.world(), origin) : distance;

    std::vector<Hit> hits;
    // Box2D's ray cast skips circles and polygons that contain the ray's start, so these hits are
    // added by hand at fraction 0.
    if (sys.queriesStartInColliders)
        for (Collider2D* c : AtPoint(sys, origin, layerMask)) hits.push_back({c, 0.0f, origin, -dir});
    // Box2D needs a ray of non-zero length.
    if (length > 0) {
        struct Ray final : b2RayCastCallback {
            Physics2DSystem* sys;
            int mask;
            std::vector<Hit>* hits;
            float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                                float fraction) override {
                // -1 makes Box2D ignore this fixture; the 1 below continues with the ray at full
                // length. Fixtures arrive in no fixed order, so all hits are gathered and sorted
                // afterwards.
                if (!Accepts(*sys, f, mask)) return -1;
                hits->push_back({ColliderOf(f), fraction, b2h::From(point), b2h::From(normal)});
                return 1;
            }
        } ray;
        ray.sys = &sys;
        ray.mask = layerMask;
        ray.hits = &hits;
        sys.world().RayCast(&ray, b2h::To(origin), b2h::To(origin + dir * length));
    }
    // One hit per collider (a split polygon is crossed at inner edges too): its nearest.
    std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) {
        return x.collider->serial() != y.collider->serial() ? x.collider->serial() < y.collider->serial()
                                                            : x.fraction < y.fraction;
    });
    // unique keeps the first of each run, which the sort made the nearest: crossings at 0.2 and
    // 0.5 of one collider leave 0.2.
    hits.erase(std::unique(hits.begin(), hits.end(),
                           [](const Hit& x, const Hit& y) { return x.collider == y.collider; }),
               hits.end());
    // A stable sort keeps the serial order among equal fractions, so the older collider wins a
    // tie.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& x, const Hit& y) { return x.fraction < y.fraction; });
    if (firstOnly && hits.size() > 1) hits.resize(1);

    std::vector<RaycastHit2D> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) {
        RaycastHit2D r;
        r.point = h.point;
        r.normal = h.normal;
        // A hit at fraction 0.25 of a cast of length 20 is at distance 5.
        r.distance = h.fraction * length;
        r.fraction = h.fraction;
        r.collider = h.collider;
        r.rigidbody = h.collider->attachedRigidbody();
        r.transform = h.collider->transform();
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace

Vector2 Physics2D::gravity() { return Sys().gravity(); }
void Physics2D::SetGravity(Vector2 g) { Sys().SetGravity(g); }
bool Physics2D::queriesHitTriggers() { return Sys().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool value) { Sys().queriesHitTriggers = value; }
bool Physics2D::queriesStartInColliders() { return Sys().queriesStartInColliders; }
void Physics2D::SetQueriesStartInColliders(bool value) { Sys().queriesStartInColliders = value; }
bool Physics2D::autoSyncTransforms() { return Sys().autoSyncTransforms; }
void Physics2D::SetAutoSyncTransforms(bool value) { Sys().autoSyncTransforms = value; }
void Physics2D::SyncTransforms() { Sys().SyncTransforms(); }

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Physics2DSystem& sys = Sys();
    sys.matrix().Ignore(layer1, layer2, ignore);
    // Existing physical contacts between those layers are filtered again at the next step.
    for (b2Body* b = sys.world().GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (Collider2D* c = ColliderOf(f); c && (c->layer() == layer1 || c->layer() == layer2))
                f->Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    // Collides is false for a layer outside 0..31, so such a layer is reported as ignored.
    return !Sys().matrix().Collides(layer1, layer2);
}
// The bits are kept in the conversion: a row with all 32 set comes back as -1, equal to AllLayers.
int Physics2D::GetLayerCollisionMask(int layer) { return static_cast<int>(Sys().matrix().Mask(layer)); }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto hits = Cast(origin, direction, distance, layerMask, true);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    return Cast(origin, direction, distance, layerMask, false);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    Physics2DSystem& sys = Sys();
    sys.SyncForQuery();
    return AtPoint(sys, point, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    auto all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    Physics2DSystem& sys = Sys();
    sys.SyncForQuery();
    // A negative radius is treated as 0, which still tests the centre point.
    radius = std::max(radius, 0.0f);
    b2CircleShape circle;
    circle.m_radius = radius;
    // The circle sits at its own origin; the transform below carries the centre.
    circle.m_p.SetZero();
    b2Transform at;
    at.Set(b2h::To(center), 0);
    b2AABB box;
    box.lowerBound = b2h::To(center - Vector2{radius, radius});
    box.upperBound = b2h::To(center + Vector2{radius, radius});
    return Overlapping(sys, box, layerMask, [&](const b2Fixture& f) {
        return b2h::Touching(circle, at, *f.GetShape(), f.GetBody()->GetTransform());
    });
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
    // Cast normalizes the direction, so the length is passed separately. When start equals end the
    // direction is zero and nothing is hit, even inside a collider.
    return Raycast(start, end - start, (end - start).Magnitude(), layerMask);
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, int layerMask) {
    return RaycastAll(start, end - start, (end - start).Magnitude(), layerMask);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask) {
    auto all = OverlapBoxAll(point, size, angle, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask) {
    Physics2DSystem& sys = Sys();
    sys.SyncForQuery();
    // The sign of the size does not matter: (2, -4) gives half sizes 1 and 2.
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    // A box without area finds nothing, unlike a circle of radius 0.
    if (hx <= 0 || hy <= 0) return {};
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    b2Transform at;
    at.Set(b2h::To(point), angle * kDeg2Rad);
    b2AABB bounds;
    // The search box must enclose the turned box: a 2 by 2 box at 45 degrees reaches about 1.41
    // from its centre, not 1.
    box.ComputeAABB(&bounds, at, 0);
    return Overlapping(sys, bounds, layerMask, [&](const b2Fixture& f) {
        return b2h::Touching(box, at, *f.GetShape(), f.GetBody()->GetTransform());
    });
}

Vector2 Physics2D::ClosestPoint(Vector2 position, const Collider2D* collider) {
    // Without a collider the position comes back unchanged.
    return collider ? collider->ClosestPoint(position) : position;
}

}  // namespace engine
