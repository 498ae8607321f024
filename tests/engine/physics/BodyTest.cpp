/*
 * Runs the 2D physics through the engine's own components: bodies and colliders are put on
 * objects, a TestWorld is stepped at a fixed rate, and transforms, velocities, bounds, queries and
 * trigger entries are compared with values worked out by hand. Each test that simulates builds its
 * world first, because objects and the static Physics2D calls name no world themselves. The
 * trigger journal is shared between tests, so those that read it clear it at the start. The later
 * tests cover the layer collision settings and components created from content.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/TriggerLog.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

// Fifty steps make one second, which the step counts below rely on.
constexpr float kStep = 0.02f;

// Builds a small dynamic circle in the current world, so a TestWorld must exist first. The
// transform is placed before the body is added, so the body starts out there.
Rigidbody2D* Ball(Vector2 at, Vector2 velocity, float gravityScale = 1) {
    GameObject* go = GameObject::Create("Ball");
    go->transform()->SetPosition(at);
    go->AddComponent<CircleCollider2D>()->radius = 0.1f;
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(gravityScale);
    rb->SetVelocity(velocity);
    return rb;
}

TEST(Bodies, ThrownBodyFollowsTheBallisticArc) {
    struct Case {
        float gravityScale;
        Vector2 gravity;
    };
    for (const Case& c :
         {Case{1, {0, -9.81f}}, Case{0.5f, {0, -9.81f}}, Case{0, {0, -9.81f}}, Case{1, {2, -4}}}) {
        SCOPED_TRACE("gravity scale " + std::to_string(c.gravityScale) + ", gravity y " +
                     std::to_string(c.gravity.y));
        TestWorld w(kStep);
        ASSERT_EQ(Physics2D::gravity(), Vector2(0, -9.81f)) << "the default";
        // Only the last case differs from the default; the others go through without a SetGravity
        // call.
        if (c.gravity != Physics2D::gravity()) Physics2D::SetGravity(c.gravity);
        const Vector2 p0{-2, 1}, v0{3, 6};
        Rigidbody2D* rb = Ball(p0, v0, c.gravityScale);
        // The scale multiplies the world's gravity: 0.5 of -9.81 gives -4.905, and 0 leaves a
        // straight line.
        Vector2 g = c.gravity * c.gravityScale;
        for (int n = 1; n <= 60; ++n) {
            w.Step(1);
            float t = n * kStep;
            // At step 50 of the first case t is 1, so x = -2 + 3 = 1 and y = 1 + 6 - 4.905 =
            // 2.095. The tolerance there is 9.81 * 0.02 / 2 + 0.001, about 0.099.
            Vector2 expected = p0 + v0 * t + g * (0.5f * t * t);
            // Box2D integrates velocity before position, which leads the exact arc by g t dt / 2.
            float tolerance = g.Magnitude() * t * kStep * 0.5f + 1e-3f;
            Vector3 at = rb->transform()->position();
            ASSERT_NEAR(at.x, expected.x, tolerance) << "step " << n;
            ASSERT_NEAR(at.y, expected.y, tolerance) << "step " << n;
            // Velocity grows by the same amount each step and has no such lead, so a fixed small
            // tolerance is enough at every step.
            ASSERT_NEAR(rb->velocity().y, v0.y + g.y * t, 1e-3) << "step " << n;
        }
    }
}

TEST(Bodies, DynamicBoxRestsOnStaticGroundUnlessTheirLayersIgnoreEachOther) {
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "layers ignored" : "layers collide");
        TestWorld w(kStep);
        // The journal outlives the world of the previous pass, so it is emptied for each.
        TriggerJournal().clear();
        GameObject* ground = GameObject::Create("Ground");
        ground->SetLayer(10);
        ground->AddComponent<BoxCollider2D>()->size = {10, 1};  // top at y = 0.5
        ground->AddComponent<TriggerLog>();
        GameObject* crate = GameObject::Create("Crate");
        crate->SetLayer(9);
        crate->transform()->SetPosition({0, 3});
        crate->AddComponent<BoxCollider2D>();
        crate->AddComponent<Rigidbody2D>();
        if (ignore) Physics2D::IgnoreLayerCollision(9, 10);
        // Set as (9, 10) and asked as (10, 9): the order of the two layers must not matter.
        EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(10, 9), ignore);
        // Two seconds. Without the ground the crate falls about 19.6 units from y = 3, far below
        // -5; with it the crate rests at 1, half its height above the top at 0.5.
        w.Step(100);
        float y = crate->transform()->position().y;
        if (ignore)
            EXPECT_LT(y, -5);
        else
            EXPECT_NEAR(y, 1.0f, 0.02f);
        EXPECT_TRUE(TriggerJournal().empty()) << "solid contacts are not trigger contacts";
    }
}

TEST(Bodies, ColliderMovedByItsTransformIsSeenAtItsNewPlaceByTheNextStep) {
    TestWorld w(kStep);
    TriggerJournal().clear();
    GameObject* zone = GameObject::Create("Zone");
    zone->transform()->SetPosition({5, 0});
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    zone->AddComponent<TriggerLog>();
    GameObject* mover = GameObject::Create("Mover");
    // Kinematic, so that gravity does not carry it away while the zone is moved around it.
    mover->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    mover->AddComponent<CircleCollider2D>()->radius = 0.2f;
    w.Step(2);
    EXPECT_TRUE(EntriesOf("Zone").empty());

    // The unit box now spans x from -0.2 to 0.8 and covers the circle at the origin; before, it
    // began at 4.5.
    zone->transform()->SetPosition({0.3f, 0});  // teleported onto the mover between steps
    w.Step(1);
    EXPECT_EQ(EntriesOf("Zone", "Enter").size(), 1u);

    // Moving the mover's own transform teleports its body.
    mover->transform()->SetPosition({-3, 0});
    w.Step(1);
    EXPECT_EQ(EntriesOf("Zone", "Exit").size(), 1u);
    EXPECT_NEAR(mover->GetComponent<Rigidbody2D>()->position().x, -3, 1e-5);

    // A scaled parent grows the box: at scale 4 it spans x in [-1.7, 2.3] and reaches the mover.
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition({0.3f, 0});
    zone->transform()->SetParent(holder->transform(), false);
    // Centred on the holder, so that the scale set next widens the box without shifting its
    // centre.
    zone->transform()->SetLocalPosition({0, 0, 0});
    holder->transform()->SetLocalScale({4, 1, 1});
    mover->transform()->SetPosition({-1.5f, 0});
    w.Step(1);
    // The count includes the first entry, as the journal was not cleared in between.
    EXPECT_EQ(EntriesOf("Zone", "Enter").size(), 2u);
    EXPECT_NEAR(box->bounds().size().x, 4, 1e-4);
}

TEST(Bodies, QueriesSeeTransformChangesAtOnceUnlessAutoSyncIsOff) {
    TestWorld w(kStep);
    GameObject* go = GameObject::Create("Target");
    go->AddComponent<BoxCollider2D>();
    EXPECT_TRUE(Physics2D::Raycast({-5, 0}, {1, 0}));
    go->transform()->SetPosition({0, 3});
    // No step has run since the move: the box now spans y from 2.5 to 3.5, and the query must
    // already miss it at 0.
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
    EXPECT_TRUE(Physics2D::Raycast({-5, 3}, {1, 0}));
    // Eight high around y = 3 means from -1 to 7, which takes in the ray at 0 again.
    go->GetComponent<BoxCollider2D>()->size = {1, 8};
    EXPECT_TRUE(Physics2D::Raycast({-5, 0}, {1, 0})) << "a new size counts too";

    // From here on a moved transform reaches the physics only through a step or SyncTransforms, so
    // the same ray gives a stale hit first and a miss afterwards.
    Physics2D::SetAutoSyncTransforms(false);
    go->transform()->SetPosition({0, 30});
    EXPECT_TRUE(Physics2D::Raycast({-5, 0}, {1, 0})) << "still at the old place until a step or a sync";
    Physics2D::SyncTransforms();
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
}

TEST(Bodies, ChildColliderJoinsTheBodyAboveAndLeavesWithIt) {
    for (bool destroyBody : {false, true}) {
        SCOPED_TRACE(destroyBody ? "body destroyed" : "body disabled");
        TestWorld w(kStep);
        GameObject* parent = GameObject::Create("Parent");
        auto* rb = parent->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetVelocity({1, 0});
        GameObject* child = GameObject::Create("Child");
        child->transform()->SetParent(parent->transform(), false);
        child->transform()->SetLocalPosition({0, 2, 0});
        auto* box = child->AddComponent<BoxCollider2D>();
        // The child has no body of its own and takes the nearest one above it.
        EXPECT_EQ(box->attachedRigidbody(), rb);
        w.Step(50);  // one second at 1 unit per second
        EXPECT_NEAR(parent->transform()->position().x, 1, 1e-3);
        // The box rode along by 1 in x and kept its offset of 2 in y.
        EXPECT_NEAR(box->bounds().center.x, 1, 1e-3);
        EXPECT_NEAR(box->bounds().center.y, 2, 1e-3);

        if (destroyBody)
            DestroyImmediate(rb);
        else
            rb->SetEnabled(false);
        // Checked before any step: the link is cut as soon as the body is disabled or destroyed.
        EXPECT_EQ(box->attachedRigidbody(), nullptr);
        // At the old velocity these ten steps would add 0.2 to x, far more than the tolerance.
        w.Step(10);
        EXPECT_NEAR(parent->transform()->position().x, 1, 1e-3) << "no body, no motion";
        // Sent at y = 2, the height of the child, since the parent has no collider to hit.
        RaycastHit2D hit = Physics2D::Raycast({-5, 2}, {1, 0});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider.get(), box) << "the collider stays in the world on a static body";
        EXPECT_EQ(hit.rigidbody.get(), nullptr);
    }
}

TEST(Bodies, ColliderPlacedAloneJoinsABodyPutAboveItsHolder) {
    // The collider's own transform keeps its parent: only the holder above it changes hands.
    TestWorld w(kStep);
    GameObject* holder = GameObject::Create("Holder");
    GameObject* part = GameObject::Create("Part");
    part->transform()->SetParent(holder->transform(), false);
    part->transform()->SetLocalPosition({0, 2, 0});
    auto* box = part->AddComponent<BoxCollider2D>();
    // Lets the collider settle on a static body first, so that the later change of parents has to
    // move it to another one.
    w.Step(1);
    ASSERT_TRUE(Physics2D::Raycast({-5, 2}, {1, 0}));

    GameObject* cart = GameObject::Create("Cart");
    auto* rb = cart->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({1, 0});
    // Nothing on the part itself changes here; the new body appears two levels above the collider.
    holder->transform()->SetParent(cart->transform(), false);
    w.Step(50);  // one second at 1 unit per second
    // By now the box spans x from 0.5 to 1.5, and a hit that reports the cart's body shows the
    // collider really changed hands.
    RaycastHit2D hit = Physics2D::Raycast({-5, 2}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.rigidbody.get(), rb);
    EXPECT_NEAR(box->bounds().center.x, 1, 1e-3) << "it rides with the cart";

    // Keeps the world position, so the box stays at x = 1. The cart goes on to about 2 in the next
    // second, and a box still tied to it would be found there.
    holder->transform()->SetParent(nullptr, true);
    w.Step(50);
    EXPECT_NEAR(box->bounds().center.x, 1, 1e-3) << "back on a static body of its own, where it was left";
    EXPECT_EQ(Physics2D::Raycast({-5, 2}, {1, 0}).rigidbody.get(), nullptr);
}

TEST(Bodies, ColliderUnderMovingParentsIsPlacedWhereItsTransformIs) {
    // Each change touches another level of the hierarchy; the box (2 x 1 at the leaf) must sit
    // where the leaf's world transform puts it after each.
    TestWorld w(kStep);
    Transform* top = GameObject::Create("Top")->transform();
    Transform* middle = GameObject::Create("Middle")->transform();
    Transform* leaf = GameObject::Create("Leaf")->transform();
    middle->SetParent(top, false);
    leaf->SetParent(middle, false);
    // Off the middle's origin, so that turning the middle moves the leaf as well as rotating it.
    leaf->SetLocalPosition({1, 0, 0});
    auto* box = leaf->gameObject()->AddComponent<BoxCollider2D>();
    box->size = {2, 1};
    struct Case {
        const char* what;
        std::function<void()> change;
        Vector2 size;  // of the bounds
    };
    // The changes add up from row to row. After the quarter turn the leaf sits at (0, -8) and its
    // 2 x 1 box measures 1 x 2; doubling its local x then makes that 1 x 4. The last row undoes
    // the turn, giving 4 x 1 at (4, 4).
    const Case cases[] = {
        {"as built", [] {}, {2, 1}},
        {"the top slid down",
         [&] {
             top->SetPosition({0, -7, 0});
         },
         {2, 1}},
        {"and again",
         [&] {
             top->SetPosition({0, -9, 0});
         },
         {2, 1}},
        {"the middle turned a quarter",
         [&] {
             middle->SetLocalEulerAngles({0, 0, 90});
         },
         {1, 2}},
        {"the top slid with the middle turned",
         [&] {
             top->SetPosition({3, -9, 0});
         },
         {1, 2}},
        {"the leaf grew",
         [&] {
             leaf->SetLocalScale({2, 1, 1});
         },
         {1, 4}},
        {"the middle straightened, the top slid",
         [&] {
             middle->SetLocalEulerAngles({0, 0, 0});
             top->SetPosition({3, 4, 0});
         },
         {4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Read with no step in between, so the bounds have to follow the hierarchy by themselves.
        Bounds2D b = box->bounds();
        Vector3 at = leaf->position();
        EXPECT_NEAR(b.center.x, at.x, 1e-4);
        EXPECT_NEAR(b.center.y, at.y, 1e-4);
        EXPECT_NEAR(b.size().x, c.size.x, 1e-4);
        EXPECT_NEAR(b.size().y, c.size.y, 1e-4);
        // The bounds could be right while the shape in the physics world is not, so a query checks
        // that one too.
        EXPECT_TRUE(Physics2D::OverlapPoint({at.x, at.y}));
    }
}

TEST(Bodies, UnsimulatedBodyTakesPartInNothing) {
    TestWorld w(kStep);
    TriggerJournal().clear();
    GameObject* zone = GameObject::Create("Zone");
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->size = {4, 4};
    box->isTrigger = true;
    zone->AddComponent<TriggerLog>();
    // Placed at the centre of the zone: if it took part in the simulation, it would enter the
    // trigger on the first step.
    Rigidbody2D* ball = Ball({0, 0}, {0, 0});
    ball->SetSimulated(false);
    w.Step(10);
    EXPECT_EQ(ball->transform()->position(), Vector3(0, 0, 0)) << "it does not fall";
    EXPECT_TRUE(TriggerJournal().empty()) << "it touches no trigger";
    Physics2D::SetQueriesStartInColliders(false);
    RaycastHit2D hit = Physics2D::Raycast({0, 5}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.get(), box) << "rays pass through its collider to the zone below";

    ball->SetSimulated(true);
    // One step of gravity moves it by 9.81 * 0.02 * 0.02, about 0.004 down, and the overlap that
    // was there all along is reported as a single entry.
    w.Step(1);
    EXPECT_LT(ball->transform()->position().y, 0);
    EXPECT_EQ(EntriesOf("Zone", "Enter").size(), 1u);
}

TEST(Bodies, KinematicMovePositionFreezeRotationAndMass) {
    TestWorld w(kStep);
    GameObject* go = GameObject::Create("Lift");
    auto* rb = go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>();
    rb->SetIsKinematic(true);
    EXPECT_TRUE(rb->isKinematic());
    // Only a request: the body arrives during the next step.
    rb->MovePosition({0.5f, 0.25f});
    w.Step(1);
    EXPECT_NEAR(go->transform()->position().x, 0.5f, 1e-5);
    EXPECT_NEAR(go->transform()->position().y, 0.25f, 1e-5);
    // Covering 0.5 within one step amounts to 25 units per second, which must not remain as the
    // body's velocity, or the five steps below would carry it on.
    EXPECT_NEAR(rb->velocity().x, 0, 1e-5) << "a move does not leave a velocity behind";
    w.Step(5);
    EXPECT_NEAR(go->transform()->position().x, 0.5f, 1e-5) << "kinematic bodies ignore gravity";

    // An off-centre push spins a free body but not one with frozen rotation.
    for (bool frozen : {false, true}) {
        GameObject* spinner = GameObject::Create("Spinner");
        spinner->transform()->SetPosition({10, 0});
        spinner->AddComponent<BoxCollider2D>();
        auto* body = spinner->AddComponent<Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetFreezeRotation(frozen);
        // In degrees per second, so half a second gives 45 degrees when free and 0 when frozen.
        body->SetAngularVelocity(90);
        w.Step(25);  // half a second
        float z = spinner->transform()->eulerAngles().z;
        if (frozen)
            EXPECT_NEAR(z, 0, 1e-3);
        else
            EXPECT_NEAR(z, 45, 1.0f) << "angular drag slows it a little";
    }

    // An impulse changes velocity by impulse / mass, whatever the shape's size.
    GameObject* heavy = GameObject::Create("Heavy");
    heavy->transform()->SetPosition({-10, 0});
    heavy->AddComponent<BoxCollider2D>()->size = {3, 3};
    auto* hb = heavy->AddComponent<Rigidbody2D>();
    hb->SetGravityScale(0);
    hb->SetMass(4);
    w.Step(1);
    // 8 / 4 = 2, read back without a step: an impulse acts on the velocity at once, unlike the
    // plain force in the next test.
    hb->AddForce({8, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(hb->velocity().x, 2, 1e-4);
}

TEST(Bodies, ForcesAndFrozenPositions) {
    TestWorld w(kStep);
    // A force acts for one step: dv = F / m * dt.
    Rigidbody2D* pushed = Ball({0, 0}, {0, 0}, 0);
    // With force 4 and a step of 0.02 the velocity gained is 4 / 2 * 0.02 = 0.04. Gravity is off
    // for this ball, so nothing else acts on it.
    pushed->SetMass(2);
    w.Step(1);
    pushed->AddForce({4, 0});
    w.Step(1);
    EXPECT_NEAR(pushed->velocity().x, 4.0f / 2 * kStep, 1e-5);
    w.Step(1);
    EXPECT_NEAR(pushed->velocity().x, 4.0f / 2 * kStep, 1e-5) << "forces do not carry over to the next step";

    struct Case {
        int constraints;
        bool xMoves, yMoves;
    };
    for (const Case& c : {Case{RigidbodyConstraints2D::FreezePositionX, false, true},
                          Case{RigidbodyConstraints2D::FreezePositionY, true, false},
                          Case{RigidbodyConstraints2D::FreezePosition, false, false}}) {
        SCOPED_TRACE(c.constraints);
        // Moves on both axes and under gravity, so a frozen axis has both a velocity and a force
        // to hold back.
        Rigidbody2D* rb = Ball({10, 10}, {3, 3});
        rb->SetConstraints(c.constraints);
        w.Step(10);
        Vector3 p = rb->transform()->position();
        // Compared exactly: a frozen coordinate may not drift at all. A free x gains 3 * 0.2 = 0.6
        // in the ten steps.
        EXPECT_EQ(p.x != 10, c.xMoves) << p.x;
        EXPECT_EQ(p.y != 10, c.yMoves) << p.y;
        // Freezing also clears the velocity of that axis, though 3 was set before the constraint.
        EXPECT_EQ(rb->velocity().x != 0, c.xMoves);
        // Removed at once, as the next case puts its ball at the same spot and the two would push
        // each other apart.
        DestroyImmediate(rb->gameObject());
    }
}

TEST(CollisionMatrixSettings, IgnoreListReadsNamesAndNumbers) {
    CollisionMatrix m;
    // Layers 8 and 12 are paired by the names defined in the same settings, 0 and 4 by number.
    m.Configure(Content::ParseJson(R"({"layers": {"8": "Gimmicks", "12": "Sky"},
                                       "collisionMatrix": {"ignore": [["Gimmicks", "Sky"], [0, 4]]}})",
                                   "settings.json"),
                "settings.json");
    EXPECT_FALSE(m.Collides(8, 12));
    // A pair listed once holds in both directions.
    EXPECT_FALSE(m.Collides(12, 8));
    EXPECT_FALSE(m.Collides(4, 0));
    // Ignoring a pair leaves each of its layers colliding with itself and with the others.
    EXPECT_TRUE(m.Collides(8, 8));
    EXPECT_TRUE(m.Collides(0, 8));
    // The mask has one bit per layer, so bit 8 must be clear in the mask of layer 12.
    EXPECT_EQ(m.Mask(12) & (1u << 8), 0u);
}

TEST(CollisionMatrixSettings, BadEntriesNameTheFileAndTheEntry) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The index in brackets counts from 0: in the second case the first pair is valid, and the
    // error has to point at [1].
    const Case cases[] = {
        {R"({"collisionMatrix": {"ignore": [["Default", "Nowhere"]]}})",
         "settings.json: collisionMatrix.ignore[0]: unknown layer 'Nowhere'"},
        {R"({"collisionMatrix": {"ignore": [[0, 1], [0]]}})",
         "settings.json: collisionMatrix.ignore[1]: expected a pair"},
        {R"({"collisionMatrix": {"ignore": [[0, 40]]}})",
         "settings.json: collisionMatrix.ignore[0]: layer number 40"},
        {R"({"collisionMatrix": {"ignore": "all"}})",
         "settings.json: collisionMatrix.ignore: expected a list"},
        {R"({"collisionMatrix": {"collide": []}})", "settings.json: collisionMatrix: unknown key 'collide'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        CollisionMatrix m;
        try {
            m.Configure(Content::ParseJson(c.json, "settings.json"), "settings.json");
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            // rfind with position 0 can match only at the start, so this asks whether the text
            // begins with the message; more detail may follow it.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

TEST(CollisionMatrixSettings, ProjectSettingsAreValid) {
    TestWorld w;
    auto settings = Resources::Load<TextAsset>("ProjectSettings");
    ASSERT_TRUE(settings);
    CollisionMatrix m;
    // The settings the project itself loads must pass the same checks as the hand-written ones
    // above.
    EXPECT_NO_THROW(
        m.Configure(Content::ParseJson(settings->text, "ProjectSettings.json"), "ProjectSettings.json"));
}

TEST(PhysicsContent, TemplateCreatesCollidersAndBodiesAndClonesCopyThem) {
    TestWorld w(kStep);
    // The layer names come from the project settings, as the game's start-up reads them.
    ASSERT_TRUE(Resources::Load<TextAsset>("ProjectSettings"));
    // Has to come before the template is created, because the zone's layer is looked up below by
    // the name "Gimmicks".
    Layers::ConfigureFromProjectSettings();
    auto prefab = Resources::Load<Prefab>("physics/Colliders");
    ASSERT_TRUE(prefab);
    GameObject* root = Instantiate(prefab);
    ASSERT_NE(root, nullptr);

    // The second pass copies the object made from the template and expects the same values, so a
    // field that loads but is not cloned fails only there. No step runs before the copy, so it
    // starts from the content's state.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "from the template" : "cloned from the live object");
        GameObject* go = pass == 0 ? root : Instantiate(root);
        auto* zone = go->GetComponent<BoxCollider2D>();
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(zone->isTrigger);
        EXPECT_EQ(zone->size, Vector2(1, 2));
        EXPECT_EQ(zone->layer(), Layers::NameToLayer("Gimmicks"));
        Bounds2D b = zone->bounds();
        EXPECT_NEAR(b.center.x, 1.5f, 1e-4);
        EXPECT_NEAR(b.center.y, 2, 1e-4);
        EXPECT_NEAR(b.size().y, 2, 1e-4);
        auto* poly = go->GetComponent<PolygonCollider2D>();
        ASSERT_NE(poly, nullptr);
        // The disabled state is part of what content and clones carry over.
        EXPECT_FALSE(poly->enabled());
        EXPECT_EQ(poly->points().size(), 6u);

        GameObject* stone = go->transform()->Find("Stone")->gameObject();
        auto* rb = stone->GetComponent<Rigidbody2D>();
        ASSERT_NE(rb, nullptr);
        EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
        EXPECT_EQ(rb->gravityScale(), 0.5f);
        EXPECT_EQ(rb->mass(), 3);
        EXPECT_TRUE(rb->freezeRotation());
        EXPECT_EQ(stone->GetComponent<CircleCollider2D>()->radius, 0.25f);
        // For the clone this must be its own body: a reference still pointing at the original's
        // would differ from rb.
        EXPECT_EQ(stone->GetComponent<CircleCollider2D>()->attachedRigidbody(), rb);
        auto* rail = go->transform()->Find("Rail")->gameObject()->GetComponent<EdgeCollider2D>();
        ASSERT_NE(rail, nullptr);
        EXPECT_EQ(rail->points, (std::vector<Vector2>{{-1, -1}, {1, -1}, {1, 1}}));
    }

    // The template's stone moves with its content velocity (kinematic: no gravity).
    GameObject* stone = root->transform()->Find("Stone")->gameObject();
    Vector3 start = stone->transform()->position();
    // Fifty steps are one second, so the distance covered equals the velocity, 2 in x and 1 in y.
    w.Step(50);
    EXPECT_NEAR(stone->transform()->position().x - start.x, 2, 1e-3);
    EXPECT_NEAR(stone->transform()->position().y - start.y, 1, 1e-3);
}

TEST(PhysicsContent, BadFieldValueNamesTheFileAndField) {
    TestWorld w;
    auto prefab = Resources::Load<Prefab>("physics/BadCollider");
    ASSERT_TRUE(prefab);
    try {
        // The error surfaces when the template is instantiated; loading it above still succeeds.
        Instantiate(prefab);
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        std::string text = e.what();
        // Both names have to appear, wherever they stand in the text, so that an author can find
        // the entry to correct.
        EXPECT_NE(text.find("BadCollider"), std::string::npos) << text;
        EXPECT_NE(text.find("size"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace engine::test
