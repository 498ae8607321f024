/*
 * Exercises the physics queries (rays, segments, overlaps and closest points) against small scenes
 * with hand-computed answers. Each test sets up a TestWorld first, then creates objects with
 * colliders and calls the static Physics2D functions, which find those colliders without being
 * handed them. Later tests change, disable or destroy colliders between two queries and expect the
 * next one to see the new state. One of them also reads the physics system's counter to check how
 * much work a sync did.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics2DSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

// A layer index, not a mask: queries take 1 << kGimmicks, which is 256.
constexpr int kGimmicks = 8;

// The position is the box's centre and size its full width and height, so a box at x = 2 with
// width 1 spans 1.5 to 2.5.
BoxCollider2D* Box(const std::string& name, Vector2 at, Vector2 size, int layer = 0, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

// Keeps the order and any duplicates of the hits, so one comparison checks sorting, filtering and
// the number of hits together.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.collider->gameObject()->name());
    return out;
}

// Along +x from the origin: a Default box (far, made first), a solid Gimmicks box, a Gimmicks trigger.
struct RayScene {
    TestWorld w;
    // The near faces lie at x = 3.5 (Far), 1.5 (Solid) and 0.75 (Zone). Creation order is the
    // reverse of distance order, so hits returned in creation order would fail the sorting test.
    // The world is a member and therefore exists before this body creates any object.
    RayScene() {
        Box("Far", {4, 0}, {1, 1});
        Box("Solid", {2, 0}, {1, 1}, kGimmicks);
        Box("Zone", {1, 0}, {0.5f, 3}, kGimmicks, true);
    }
};

TEST(Raycast, AllHitsAreSortedByDistanceAndFilteredByMaskAndTriggers) {
    struct Case {
        const char* what;
        int mask;
        bool hitTriggers;
        float distance;
        std::vector<std::string> expected;
    };
    // Length 1 reaches Zone at 0.75 but not Solid at 1.5. Length 3.4 passes through Solid and ends
    // 0.1 short of Far's near face.
    const Case cases[] = {
        {"everything", Physics2D::AllLayers, true, Physics2D::Infinity, {"Zone", "Solid", "Far"}},
        {"triggers skipped", Physics2D::AllLayers, false, Physics2D::Infinity, {"Solid", "Far"}},
        {"Gimmicks only", 1 << kGimmicks, true, Physics2D::Infinity, {"Zone", "Solid"}},
        {"Gimmicks, no triggers", 1 << kGimmicks, false, Physics2D::Infinity, {"Solid"}},
        {"Default only", 1 << 0, true, Physics2D::Infinity, {"Far"}},
        {"short ray", Physics2D::AllLayers, true, 1.0f, {"Zone"}},
        {"ray ending on the far face of Solid", Physics2D::AllLayers, true, 3.4f, {"Zone", "Solid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RayScene s;
        // Set for every case, so no case depends on what the one before it chose.
        Physics2D::SetQueriesHitTriggers(c.hitTriggers);
        EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, c.distance, c.mask)), c.expected);
        // The single-hit query must agree with the front of the sorted list, so every case needs
        // at least one expected name.
        RaycastHit2D first = Physics2D::Raycast({0, 0}, {1, 0}, c.distance, c.mask);
        ASSERT_TRUE(first);
        EXPECT_EQ(first.collider->gameObject()->name(), c.expected.front());
    }
}

TEST(Raycast, HitReportsPointNormalDistanceAndOwners) {
    RayScene s;
    GameObject* moving = GameObject::Create("Moving");
    moving->transform()->SetPosition({0, 5});
    auto* rb = moving->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* part = GameObject::Create("Part");
    // With false the child keeps its local position of zero under the new parent, which puts the
    // circle's centre at (0, 5).
    part->transform()->SetParent(moving->transform(), false);
    part->AddComponent<CircleCollider2D>()->radius = 1;

    RaycastHit2D hit =
        Physics2D::Raycast({0, 0.5f}, {2, 0}, 10, 1 << kGimmicks);  // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, 0.75f, 1e-4);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);
    EXPECT_NEAR(hit.distance, 0.75f, 1e-4);
    // The fraction is distance over ray length, 0.75 / 10. Had the direction's length of 2 scaled
    // the ray, the fraction would be 0.0375.
    EXPECT_NEAR(hit.fraction, 0.075f, 1e-5);
    EXPECT_EQ(hit.transform.get(), hit.collider->transform());
    EXPECT_EQ(hit.rigidbody.get(), nullptr) << "a static collider has no body";

    // Downwards from above onto the body's child circle (centre (0, 5), radius 1).
    RaycastHit2D down = Physics2D::Raycast({0, 10}, {0, -1});
    ASSERT_TRUE(down);
    EXPECT_EQ(down.collider->gameObject(), part);
    // The collider sits on the child and the body on its parent: the hit reports the parent's body
    // but the child's transform.
    EXPECT_EQ(down.rigidbody.get(), rb);
    EXPECT_EQ(down.transform.get(), part->transform());
    EXPECT_NEAR(down.point.y, 6, 1e-4);
    EXPECT_NEAR(down.normal.y, 1, 1e-4);
    // The circle's top is at 5 + 1 = 6, so a ray starting at y = 10 travels 4.
    EXPECT_NEAR(down.distance, 4, 1e-4);

    // A segment stops where it ends.
    EXPECT_EQ(Names(Physics2D::LinecastAll({0, 0}, {1.6f, 0})), (std::vector<std::string>{"Zone", "Solid"}));
    // The segment ends at 0.7, well before Far, the only box on the Default layer.
    EXPECT_FALSE(Physics2D::Linecast({0, 0}, {0.7f, 0}, 1 << 0));
    RaycastHit2D line = Physics2D::Linecast({0, 0}, {4, 0}, 1 << kGimmicks);
    // For a segment the fraction is relative to its own length: Zone's face at 0.75 on a length of
    // 4 gives 0.1875.
    EXPECT_NEAR(line.fraction, 0.75f / 4, 1e-5);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0})) << "nothing behind the origin";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0})) << "no direction";
}

TEST(Raycast, UnlimitedRayFromFarAwayKeepsItsPrecision) {
    TestWorld w;
    Box("Edge", {-3.25f, -120}, {0.5f, 0.5f}, kGimmicks);
    // Lies on another layer and off the ray's line, so it cannot be the hit; it only makes the
    // world much larger than the distance being measured.
    Box("Distant", {5000, 0}, {1, 1});
    RaycastHit2D hit = Physics2D::Raycast({-10, -120}, {1, 0}, Physics2D::Infinity, 1 << kGimmicks);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, -3.5f, 1e-3);
    // Edge's left face is at -3.25 - 0.25 = -3.5, which is 6.5 from the start at -10.
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3);
}

TEST(Raycast, ConcavePolygonIsHitOncePerRayAtItsNearestCrossing) {
    TestWorld w;
    // A U opening upwards: two arms joined at the bottom; a ray at y = 1.5 crosses both arms.
    GameObject* go = GameObject::Create("U");
    auto* poly = go->AddComponent<PolygonCollider2D>();
    // The left arm covers x from 0 to 1 and the right arm x from 2 to 3, both up to y = 2. The
    // outline is concave, yet one collider must give one hit however many times the ray enters it.
    poly->SetPoints({{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    auto hits = Physics2D::RaycastAll({-1, 1.5f}, {1, 0});
    // Stops the test unless there is exactly one hit, which also makes the hits[0] below valid.
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"U"}));
    EXPECT_NEAR(hits[0].point.x, 0, 1e-4);
    // Between the arms the ray starts outside: the next crossing is the right arm's inner side.
    RaycastHit2D inside = Physics2D::Raycast({1.5f, 1.5f}, {1, 0});
    ASSERT_TRUE(inside);
    EXPECT_NEAR(inside.point.x, 2, 1e-4);
}

TEST(Raycast, RayStartingInsideAColliderHitsItAtTheOrigin) {
    TestWorld w;
    Box("Around", {0, 0}, {2, 2});
    Box("Next", {3, 0}, {1, 1});
    RaycastHit2D hit = Physics2D::Raycast({0.25f, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "Around");
    // A ray that starts inside has no entry face, so the hit is reported at distance 0, at the
    // origin itself, with a normal opposite to the ray's direction.
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.point, Vector2(0.25f, 0));
    EXPECT_EQ(hit.normal, Vector2(-1, 0));

    // With this off, the collider containing the origin is passed over and the ray goes on to
    // Next, whose near face is at 2.5: 2.5 - 0.25 = 2.25.
    Physics2D::SetQueriesStartInColliders(false);
    hit = Physics2D::Raycast({0.25f, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "Next");
    EXPECT_NEAR(hit.distance, 2.25f, 1e-4);
}

TEST(Overlap, PointAndCircleFindCollidersByLayer) {
    TestWorld w;
    BoxCollider2D* a = Box("A", {0, 0}, {2, 2});
    // A spans x from -1 to 1 and B from 0.5 to 2.5, so the probe at 0.75 lies in both.
    BoxCollider2D* b = Box("B", {1.5f, 0}, {2, 2}, kGimmicks, true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), a);
    EXPECT_EQ(Physics2D::OverlapPoint({0.75f, 0}), a) << "the older of two";
    EXPECT_EQ(Physics2D::OverlapPoint({0.75f, 0}, 1 << kGimmicks), b);
    // Colliders come back in creation order, A before B, matching the single query that picks the
    // older one.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.75f, 0}), (std::vector<Collider2D*>{a, b}));
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.75f, 0}), (std::vector<Collider2D*>{a}));
    // Turned back on because B is a trigger and the checks below expect to find it.
    Physics2D::SetQueriesHitTriggers(true);

    // B's right side is at x = 2.5: a circle at 3.4 reaches it with radius 0.95, not 0.85.
    EXPECT_EQ(Physics2D::OverlapCircle({3.4f, 0}, 0.95f), b);
    EXPECT_EQ(Physics2D::OverlapCircle({3.4f, 0}, 0.85f), nullptr);
    // Both boxes have their top at y = 1 and contain x = 1 in their width, so each is 2 away from
    // the centre: just inside the radius of 2.1.
    EXPECT_EQ(Physics2D::OverlapCircleAll({1, 3}, 2.1f), (std::vector<Collider2D*>{a, b}));
    // A 1.3 box at (3.2, 1.2) reaches B's corner (2.5, 1) only when turned 45 degrees.
    EXPECT_EQ(Physics2D::OverlapBox({3.2f, 1.2f}, {1.3f, 1.3f}, 0), nullptr);
    // Unturned, the left side is at 3.2 - 0.65 = 2.55, just past B. Turned, the box reaches 0.65 *
    // sqrt(2), about 0.92, measured as |dx| + |dy|; B's corner is at 0.7 + 0.2 = 0.9.
    EXPECT_EQ(Physics2D::OverlapBox({3.2f, 1.2f}, {1.3f, 1.3f}, 45), b);
    // A strip from x = 0.7 to 0.8 that lies within the overlap of the two boxes and is taller than
    // both.
    EXPECT_EQ(Physics2D::OverlapBoxAll({0.75f, 0}, {0.1f, 5}, 0), (std::vector<Collider2D*>{a, b}));
    // Asks this one collider only, so B does not matter: A ends at x = 1, between the two probes.
    EXPECT_TRUE(a->OverlapPoint({0.9f, -0.9f}));
    EXPECT_FALSE(a->OverlapPoint({1.1f, 0}));
}

TEST(ClosestPoint, OnBoxCircleAndConcavePolygon) {
    TestWorld w;
    BoxCollider2D* box = Box("Box", {0, 0}, {2, 2});
    GameObject* round = GameObject::Create("Round");
    round->transform()->SetPosition({5, 0});
    auto* circle = round->AddComponent<CircleCollider2D>();
    circle->radius = 1;
    GameObject* big = GameObject::Create("Big");
    big->transform()->SetPosition({0, 10});
    big->transform()->SetLocalScale({2, 2, 1});
    auto* scaled = big->AddComponent<CircleCollider2D>();
    scaled->radius = 1;
    // The offset is scaled along with the radius: the centre lands at (0 + 2 * 1, 10) = (2, 10)
    // with radius 2, so the rightmost point is (4, 10).
    scaled->offset = {1, 0};
    GameObject* ell = GameObject::Create("L");
    ell->transform()->SetPosition({10, 0});
    auto* poly = ell->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    GameObject* turned = GameObject::Create("Turned");
    turned->transform()->SetPosition({0, -10});
    // Turned by 45 degrees, the 2 by 2 box has a corner straight above its centre at a distance of
    // sqrt(2), the h used in the cases.
    turned->transform()->SetEulerAngles({0, 0, 45});
    auto* diamond = turned->AddComponent<BoxCollider2D>();
    diamond->size = {2, 2};

    // The same L drawn mirrored (scale x -1), as the right half of a symmetric outline is.
    GameObject* mirror = GameObject::Create("Mirror");
    mirror->transform()->SetPosition({-10, 0});
    // A negative scale on one axis reverses the winding of the outline in the world, and the
    // queries must cope with that. The mirrored L covers x from -12 to -10.
    mirror->transform()->SetLocalScale({-1, 1, 1});
    auto* mirrored = mirror->AddComponent<PolygonCollider2D>();
    mirrored->SetPoints(poly->points());

    struct Case {
        const char* what;
        const Collider2D* collider;
        Vector2 from, expected;
    };
    const float h = std::sqrt(2.0f);
    // In the notch case the local point is (1.6, 1.4): the lower arm's top is 0.4 below and the
    // upper arm's side 0.6 to the left, so the answer is straight down. A point inside a collider
    // is returned unchanged.
    const Case cases[] = {
        {"box, beside a face", box, {3, 0.5f}, {1, 0.5f}},
        {"box, off a corner", box, {3, 3}, {1, 1}},
        {"box, inside", box, {0.2f, -0.3f}, {0.2f, -0.3f}},
        {"circle, on the axis", circle, {8, 0}, {6, 0}},
        {"circle, above", circle, {5, 3}, {5, 1}},
        {"circle, inside", circle, {5.5f, 0.5f}, {5.5f, 0.5f}},
        {"scaled circle: offset and radius double", scaled, {7, 10}, {4, 10}},
        {"L, above the lower arm", poly, {11.8f, 1.6f}, {11.8f, 1}},
        {"L, in the notch (inside its hull)", poly, {11.6f, 1.4f}, {11.6f, 1}},
        {"L, inside the upper arm", poly, {10.5f, 1.5f}, {10.5f, 1.5f}},
        {"rotated box, towards its corner", diamond, {0, -10 + 3}, {0, -10 + h}},
        {"mirrored L, above its lower arm", mirrored, {-11.8f, 1.6f}, {-11.8f, 1}},
        {"mirrored L, in its notch", mirrored, {-11.6f, 1.4f}, {-11.6f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vector2 p = c.collider->ClosestPoint(c.from);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3);
        // The static form takes the point first and the collider second, and must give the same
        // answer as the member.
        Vector2 q = Physics2D::ClosestPoint(c.from, c.collider);
        EXPECT_NEAR(q.x, c.expected.x, 1e-3);
        EXPECT_NEAR(q.y, c.expected.y, 1e-3);
    }
    EXPECT_FALSE(poly->OverlapPoint({11.6f, 1.4f}));
    EXPECT_TRUE(poly->OverlapPoint({10.5f, 1.5f}));

    box->SetEnabled(false);
    // Without a shape the query returns the point it was given; while enabled, the box would have
    // answered (1, 1).
    EXPECT_EQ(box->ClosestPoint({3, 3}), Vector2(3, 3)) << "a disabled collider has no shape";
}

TEST(Colliders, LeaveAndRejoinQueriesAsTheirObjectsChange) {
    enum class Way { Deactivate, Disable, Destroy, DestroyImmediate };
    for (Way way : {Way::Deactivate, Way::Disable, Way::Destroy, Way::DestroyImmediate}) {
        SCOPED_TRACE(static_cast<int>(way));
        TestWorld w;
        BoxCollider2D* box = Box("Target", {0, 0}, {1, 1});
        // Shows that the box is found beforehand, so a later miss can only come from the change.
        ASSERT_TRUE(Physics2D::Raycast({-5, 0}, {1, 0}));
        switch (way) {
            case Way::Deactivate:
                box->gameObject()->SetActive(false);
                break;
            case Way::Disable:
                box->SetEnabled(false);
                break;
            case Way::Destroy:
                Destroy(box->gameObject());
                break;
            case Way::DestroyImmediate:
                DestroyImmediate(box->gameObject());
                break;
        }
        // Destroy is deferred: the object stays in queries until a step completes the frame. The
        // other three ways must take effect at the very next query, with no step between.
        if (way == Way::Destroy) {
            EXPECT_TRUE(Physics2D::Raycast({-5, 0}, {1, 0})) << "still there until the end of the frame";
            w.Step(1);
        }
        EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
        EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
        // Only the deactivated and the disabled box may be touched again; after the two destroying
        // ways the pointer no longer refers to a live object.
        if (way == Way::Deactivate) box->gameObject()->SetActive(true);
        if (way == Way::Disable) box->SetEnabled(true);
        if (way == Way::Deactivate || way == Way::Disable) {
            EXPECT_TRUE(Physics2D::Raycast({-5, 0}, {1, 0})) << "back in the world";
        }
    }
}

// A query works out again only the poses of colliders whose transforms (or those above them)
// changed since the last sync; the shape fields are still compared, so a resize is seen too.
TEST(Colliders, QueriesSyncOnlyTheCollidersThatMovedSinceTheLastSync) {
    TestWorld w;
    auto& physics = w.world.System<Physics2DSystem>();
    GameObject* holder = GameObject::Create("Holder");
    std::vector<BoxCollider2D*> boxes;
    for (int i = 0; i < 100; ++i) {
        boxes.push_back(Box("Box" + std::to_string(i), {0, static_cast<float>(i) * 2}, {1, 1}));
        // The last ten boxes hang under the holder, so moving it changes ten poses without
        // touching the boxes' own transforms.
        if (i >= 90) boxes.back()->transform()->SetParent(holder->transform());
    }
    // The first query syncs all the new boxes, so that work is done before the counting starts.
    ASSERT_TRUE(Physics2D::OverlapPoint({0, 0}));
    struct Case {
        const char* what;
        std::function<void()> change;
        uint64_t poseSyncs;
        Vector2 probe;  // a point that holds a box only once the change has reached the queries
    };
    // The cases run in order and build on each other: box 4 is widened to 6, then turned, so it
    // reaches from y = 5 to 11 and holds (0, 10.7), a height that falls between box 5 and box 6.
    // Resizing counts as 0 because the pose stays the same.
    const Case cases[] = {
        {"nothing changed", [] {}, 0, {0, 2}},
        {"one box moved",
         [&] {
             boxes[3]->transform()->SetPosition({5, 6});
         },
         1,
         {5, 6}},
        {"their parent moved",
         [&] {
             holder->transform()->SetPosition({-10, 0});
         },
         10,
         {-10, 180}},
        {"a box resized in place",
         [&] {
             boxes[4]->size = {6, 1};
         },
         0,
         {2.5f, 8}},
        {"the resized box turned upright",
         [&] {
             boxes[4]->transform()->SetEulerAngles({0, 0, 90});
         },
         1,
         {0, 10.7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // The counter keeps growing, so only the difference counts. It is read after the change
        // and before the queries, which are what trigger the sync.
        uint64_t before = physics.colliderPoseSyncs();
        // Ten queries, yet the expected count is that of one sync: the first does the work and the
        // other nine must add nothing.
        for (int query = 0; query < 10; ++query) EXPECT_NE(Physics2D::OverlapPoint(c.probe), nullptr);
        EXPECT_EQ(physics.colliderPoseSyncs() - before, c.poseSyncs);
    }
}

TEST(Colliders, ShapeFieldsChangedInPlaceReachTheNextQuery) {
    // Each collider is queried once as built, then one field is changed in place; the probe
    // point is inside the changed shape only.
    struct Case {
        const char* what;
        std::function<Collider2D*(GameObject*)> make;
        std::function<void(Collider2D*)> change;
        Vector2 probe;
    };
    auto square = [](GameObject* go) -> Collider2D* {
        auto* p = go->AddComponent<PolygonCollider2D>();
        p->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
        return p;
    };
    const Case cases[] = {
        {"a box's offset",
         [](GameObject* go) { return go->AddComponent<BoxCollider2D>(); },
         [](Collider2D* c) {
             c->offset = {3, 0};
         },
         {3, 0}},
        {"a circle's radius",
         [](GameObject* go) { return go->AddComponent<CircleCollider2D>(); },
         [](Collider2D* c) { static_cast<CircleCollider2D*>(c)->radius = 2; },
         {1.5f, 0}},
        {"a polygon's point",
         square,
         [](Collider2D* c) {
             // Writes into the stored points directly, with no setter call to announce the change.
             // The corner at (1, 1) moves to (3, 3), and the stretched outline then holds (1.8,
             // 1.8).
             static_cast<PolygonCollider2D*>(c)->paths[0][2] = {3, 3};
         },
         {1.8f, 1.8f}},
        {"a polygon's second path",
         square,
         [](Collider2D* c) {
             // The polygon has only path 0 so far; setting index 1 adds a triangle apart from the
             // square, and the probe lies in the triangle.
             static_cast<PolygonCollider2D*>(c)->SetPath(1, {{4, 0}, {6, 0}, {5, 2}});
         },
         {5, 1}},
        {"a line's point",
         [](GameObject* go) { return go->AddComponent<EdgeCollider2D>(); },
         [](Collider2D* c) {
             static_cast<EdgeCollider2D*>(c)->points.push_back({0.5f, 3});
         },
         {0.5f, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        Collider2D* collider = c.make(GameObject::Create("Shape"));
        // A line has no inside: a ray along the probe's height finds it instead.
        bool line = dynamic_cast<EdgeCollider2D*>(collider) != nullptr;
        // Returns the collider found or null, so both kinds of query compare the same way. It runs
        // a new query on each call, before and after the change.
        auto found = [&] {
            return line ? Physics2D::Raycast({-5, c.probe.y}, {1, 0}).collider.get()
                        : Physics2D::OverlapPoint(c.probe);
        };
        // This miss matters twice: it shows that the probe starts outside, and it makes the
        // physics see the original shape, so that the change is a real update and not part of the
        // first sync.
        EXPECT_EQ(found(), nullptr);
        c.change(collider);
        EXPECT_EQ(found(), collider);
    }
}

TEST(Colliders, TriggerFlagAndLayerChangedInPlaceReachTheNextQuery) {
    TestWorld w;
    BoxCollider2D* box = Box("Box", {0, 0}, {1, 1}, kGimmicks);
    auto& physics = World::Current().System<Physics2DSystem>();
    // With triggers skipped, turning the box into a trigger must make it vanish from the ray.
    physics.queriesHitTriggers = false;
    ASSERT_TRUE(Physics2D::Raycast({-5, 0}, {1, 0}, Physics2D::Infinity, 1 << kGimmicks));
    box->isTrigger = true;
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, Physics2D::Infinity, 1 << kGimmicks));
    // Made solid again before the layer changes, so the next miss can only be due to the mask.
    box->isTrigger = false;
    box->gameObject()->SetLayer(0);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, Physics2D::Infinity, 1 << kGimmicks));
    EXPECT_TRUE(Physics2D::Raycast({-5, 0}, {1, 0}, Physics2D::Infinity, 1 << 0));
}

TEST(Raycast, UnlimitedRayReachesTheFarthestColliderBehindNearerOnes) {
    // The ray's length comes from the farthest box corner; many nearer boxes come after it in
    // the world and must not shorten it.
    TestWorld w;
    Box("Farthest", {900, 0}, {1, 1});
    for (int i = 0; i < 20; ++i) Box("Near", {static_cast<float>(i) * 3 + 2, 40}, {1, 1});
    // Created last and only about 781 from the origin, so a length taken from the last box instead
    // of the farthest would stop short of 899.5.
    Box("Across", {-600, 500}, {1, 1});
    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0, 0}, {1, 0}, Physics2D::Infinity);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Farthest"}));
    EXPECT_NEAR(hits[0].point.x, 899.5f, 1e-2);
}

TEST(Colliders, EdgeIsSolidFromBothSidesAndBoundsCoverTheShapes) {
    TestWorld w;
    GameObject* go = GameObject::Create("Line");
    go->transform()->SetPosition({0, 1});
    auto* edge = go->AddComponent<EdgeCollider2D>();
    // In the world the line runs (-2, 1), (0, 2), (2, 1). At x = 1 it is halfway down the right
    // slope, at y = 1.5, and rays from above and below must both stop there.
    edge->points = {{-2, 0}, {0, 1}, {2, 0}};
    RaycastHit2D fromBelow = Physics2D::Raycast({1, -5}, {0, 1});
    RaycastHit2D fromAbove = Physics2D::Raycast({1, 5}, {0, -1});
    ASSERT_TRUE(fromBelow);
    ASSERT_TRUE(fromAbove);
    EXPECT_NEAR(fromBelow.point.y, 1.5f, 1e-4);
    EXPECT_NEAR(fromAbove.point.y, 1.5f, 1e-4);
    // The bounds are in world space and follow the points exactly: y runs from 1 to 2 because the
    // object's position adds 1.
    Bounds2D b = edge->bounds();
    EXPECT_NEAR(b.min().x, -2, 1e-4);
    EXPECT_NEAR(b.max().x, 2, 1e-4);
    EXPECT_NEAR(b.min().y, 1, 1e-4);
    EXPECT_NEAR(b.max().y, 2, 1e-4);
}

}  // namespace
}  // namespace engine::test
