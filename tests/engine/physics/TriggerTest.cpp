#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/TriggerLog.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

// One fixed step per frame, so step numbers are frame numbers.
constexpr float kStep = 0.02f;

GameObject* Zone(const std::string& name, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
    go->AddComponent<TriggerLog>();
    return go;
}

// A kinematic body whose collider sits on a child object; both objects log.
GameObject* Mover(Vector2 at, Vector2 velocity, bool childIsTrigger = false) {
    GameObject* body = GameObject::Create("Mover");
    body->transform()->SetPosition(at);
    auto* rb = body->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetVelocity(velocity);
    body->AddComponent<TriggerLog>();
    GameObject* feet = GameObject::Create("Feet");
    feet->transform()->SetParent(body->transform(), false);
    auto* box = feet->AddComponent<BoxCollider2D>();
    box->size = {0.2f, 0.2f};
    box->isTrigger = childIsTrigger;
    feet->AddComponent<TriggerLog>();
    return body;
}

std::vector<std::string> Summary(const std::vector<TriggerEntry>& entries, bool withStay = false) {
    std::vector<std::string> out;
    for (auto& e : entries)
        if (withStay || e.phase != "Stay")
            out.push_back(e.phase + " " + e.other + " @" + std::to_string(e.step));
    return out;
}

TEST(Triggers, TwoOverlappingZonesReportEnterStayExitOverFixedSteps) {
    TestWorld w(kStep);
    TriggerJournal().clear();
    // A spans x in [-1, 1], B spans [0.5, 2.5]; the 0.2-wide feet move 0.1 per step from -3.05.
    Zone("A", {0, 0}, {2, 2});
    Zone("B", {1.5f, 0}, {2, 2});
    Mover({-3.05f, 0}, {5, 0});
    w.Step(70);

    // Enter on the first overlapping step, Stay on each later one, Exit on the first step apart.
    std::vector<TriggerEntry> a = EntriesOf("A");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.front(), (TriggerEntry{"Enter", "A", "Feet", 20}));
    EXPECT_EQ(a.back(), (TriggerEntry{"Exit", "A", "Feet", 42}));
    ASSERT_EQ(a.size(), 23u);
    for (size_t i = 1; i + 1 < a.size(); ++i)
        EXPECT_EQ(a[i], (TriggerEntry{"Stay", "A", "Feet", 20 + static_cast<long long>(i)}));
    EXPECT_EQ(Summary(EntriesOf("B")), (std::vector<std::string>{"Enter Feet @35", "Exit Feet @57"}));

    // The collider's object and its body's object both hear about both zones.
    std::vector<std::string> expected{"Enter A @20", "Enter B @35", "Exit A @42", "Exit B @57"};
    EXPECT_EQ(Summary(EntriesOf("Feet")), expected);
    EXPECT_EQ(Summary(EntriesOf("Mover")), expected);
    EXPECT_EQ(EntriesOf("Mover", "Stay").size(), EntriesOf("Feet", "Stay").size());

    // Two static zones overlap each other, but static pairs never report.
    for (auto& e : TriggerJournal()) {
        bool zonesPair = (e.receiver == "A" && e.other == "B") || (e.receiver == "B" && e.other == "A");
        EXPECT_FALSE(zonesPair) << e.phase << " " << e.receiver << "<-" << e.other;
    }
}

TEST(Triggers, CallbacksOfOneStepFollowContactBeginOrder) {
    TestWorld w(kStep);
    TriggerJournal().clear();
    GameObject* a = Zone("A", {0, 0}, {1, 1});
    Zone("B", {0, 0}, {1, 1});
    GameObject* mover = Mover({0, 0}, {0, 0});
    mover->GetComponent<TriggerLog>()->SetEnabled(false);  // disabled components still receive
    w.Step(1);
    std::vector<std::string> order;
    for (auto& e : TriggerJournal()) order.push_back(e.phase + " " + e.receiver + "<-" + e.other);
    // New contacts by creation of the older collider: A's pair, then B's; the older side first.
    EXPECT_EQ(order, (std::vector<std::string>{"Enter A<-Feet", "Enter Feet<-A", "Enter Mover<-A",
                                               "Enter B<-Feet", "Enter Feet<-B", "Enter Mover<-B"}));

    TriggerJournal().clear();
    a->transform()->SetPosition({5, 0});  // A's contact ends; B's, begun at the same time, stays
    w.Step(1);
    order.clear();
    for (auto& e : TriggerJournal()) order.push_back(e.phase + " " + e.receiver + "<-" + e.other);
    EXPECT_EQ(order, (std::vector<std::string>{"Exit A<-Feet", "Exit Feet<-A", "Exit Mover<-A",
                                               "Stay B<-Feet", "Stay Feet<-B", "Stay Mover<-B"}));
}

TEST(Triggers, TwoTriggersReportToEachOther) {
    TestWorld w(kStep);
    TriggerJournal().clear();
    Zone("Zone", {0, 0}, {1, 1});
    Mover({0, 0}, {0, 0}, /*childIsTrigger=*/true);
    w.Step(1);
    EXPECT_EQ(Summary(EntriesOf("Zone")), (std::vector<std::string>{"Enter Feet @1"}));
    EXPECT_EQ(Summary(EntriesOf("Feet")), (std::vector<std::string>{"Enter Zone @1"}));
}

TEST(Triggers, SolidCollidersWithoutTriggerDoNotReport) {
    TestWorld w(kStep);
    TriggerJournal().clear();
    GameObject* wall = Zone("Wall", {0, 0}, {1, 1});
    wall->GetComponent<BoxCollider2D>()->isTrigger = false;
    Mover({0, 0}, {0, 0});
    w.Step(3);
    EXPECT_TRUE(TriggerJournal().empty());
}

enum class Ending { Deactivate, DisableCollider, Destroy, DestroyImmediate, DestroyColliderComponent };

struct EndingCase {
    Ending ending;
    bool ownSideHearsExit;
    bool deferred;  // takes effect at the end of the frame, after that frame's step
};

class TriggerEnding : public ::testing::TestWithParam<EndingCase> {};

// The mover's feet sit inside a zone; then one of them leaves the world in some way.
TEST_P(TriggerEnding, ColliderLeavingMidContactSendsExitOnce) {
    for (bool endTheZone : {false, true}) {
        SCOPED_TRACE(endTheZone ? "the zone ends" : "the mover's feet end");
        TestWorld w(kStep);
        TriggerJournal().clear();
        GameObject* zone = Zone("Zone", {0, 0}, {2, 2});
        GameObject* mover = Mover({0, 0}, {0, 0});
        GameObject* feet = mover->transform()->GetChild(0)->gameObject();
        w.Step(2);  // Enter, then Stay
        ASSERT_EQ(EntriesOf("Zone").size(), 2u);
        TriggerJournal().clear();

        GameObject* ending = endTheZone ? zone : feet;
        std::string endingName = ending->name(), otherName = endTheZone ? "Feet" : "Zone";
        switch (GetParam().ending) {
            case Ending::Deactivate:
                ending->SetActive(false);
                break;
            case Ending::DisableCollider:
                ending->GetComponent<BoxCollider2D>()->SetEnabled(false);
                break;
            case Ending::Destroy:
                Destroy(ending);
                break;
            case Ending::DestroyImmediate:
                DestroyImmediate(ending);
                break;
            case Ending::DestroyColliderComponent:
                DestroyImmediate(ending->GetComponent<BoxCollider2D>());
                break;
        }
        w.Step(3);

        // A deferred destroy lets the frame's step run first (one more Stay, step 3).
        std::vector<std::string> before, ownBefore;
        std::string at = " @2";
        if (GetParam().deferred) {
            before = {"Stay " + endingName + " @3"};
            ownBefore = {"Stay " + otherName + " @3"};
            at = " @3";
        }
        auto with = [](std::vector<std::string> v, const std::string& last) {
            v.push_back(last);
            return v;
        };
        EXPECT_EQ(Summary(EntriesOf(otherName), true), with(before, "Exit " + endingName + at));
        if (!endTheZone) {
            // The body's object is not destroyed with its child, so it always hears the exit.
            EXPECT_EQ(Summary(EntriesOf("Mover"), true), with(ownBefore, "Exit Zone" + at));
        }
        std::vector<std::string> own = Summary(EntriesOf(endingName), true);
        EXPECT_EQ(own, GetParam().ownSideHearsExit ? with(ownBefore, "Exit " + otherName + at) : ownBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, TriggerEnding,
                         ::testing::Values(EndingCase{Ending::Deactivate, true, false},
                                           EndingCase{Ending::DisableCollider, true, false},
                                           EndingCase{Ending::Destroy, false, true},
                                           EndingCase{Ending::DestroyImmediate, false, false},
                                           EndingCase{Ending::DestroyColliderComponent, true, false}));

TEST(Triggers, ReactivatedColliderEntersAgain) {
    TestWorld w(kStep);
    TriggerJournal().clear();
    Zone("Zone", {0, 0}, {2, 2});
    GameObject* mover = Mover({0, 0}, {0, 0});
    w.Step(1);
    mover->SetActive(false);
    w.Step(2);
    mover->SetActive(true);
    w.Step(1);
    EXPECT_EQ(Summary(EntriesOf("Zone")),
              (std::vector<std::string>{"Enter Feet @1", "Exit Feet @1", "Enter Feet @4"}));
}

TEST(Triggers, CallbackThatDestroysTheOtherSideStopsItsRemainingCallbacks) {
    TestWorld w(kStep);
    TriggerJournal().clear();
    GameObject* first = Zone("First", {0, 0}, {2, 2});
    Zone("Second", {0, 0}, {2, 2});
    GameObject* mover = Mover({0, 0}, {0, 0});
    first->GetComponent<TriggerLog>()->onEvent = [&](const std::string& phase, Collider2D*) {
        if (phase == "Enter" && mover) {
            DestroyImmediate(mover);
            mover = nullptr;
        }
    };
    w.Step(3);
    // First's Enter destroyed the mover: First hears the exit at once; nothing else is owed.
    EXPECT_EQ(Summary(EntriesOf("First"), true), (std::vector<std::string>{"Enter Feet @1", "Exit Feet @1"}));
    EXPECT_TRUE(EntriesOf("Second").empty()) << "no Enter was sent, so no Exit is owed";
    EXPECT_TRUE(EntriesOf("Feet").empty());
    EXPECT_TRUE(EntriesOf("Mover").empty());
}

TEST(Triggers, CallbackThatDeactivatesItsOwnObjectGetsExitAndNoMore) {
    TestWorld w(kStep);
    TriggerJournal().clear();
    GameObject* zone = Zone("Zone", {0, 0}, {2, 2});
    Mover({0, 0}, {0, 0});
    zone->GetComponent<TriggerLog>()->onEvent = [&](const std::string& phase, Collider2D*) {
        if (phase == "Stay") zone->SetActive(false);
    };
    w.Step(4);
    EXPECT_EQ(Summary(EntriesOf("Zone"), true),
              (std::vector<std::string>{"Enter Feet @1", "Stay Feet @2", "Exit Feet @2"}));
    // The zone's Stay ran first (older side), its exit went out at once; the mover's Stay was dropped.
    EXPECT_EQ(Summary(EntriesOf("Feet"), true), (std::vector<std::string>{"Enter Zone @1", "Exit Zone @2"}));
}

TEST(Triggers, IgnoredLayerPairsDoNotReport) {
    TestWorld w(kStep);
    TriggerJournal().clear();
    GameObject* zone = Zone("Zone", {0, 0}, {2, 2});
    zone->SetLayer(8);
    GameObject* mover = Mover({0, 0}, {0, 0});
    mover->transform()->GetChild(0)->gameObject()->SetLayer(9);
    Physics2D::IgnoreLayerCollision(8, 9);
    w.Step(2);
    EXPECT_TRUE(TriggerJournal().empty());
    Physics2D::IgnoreLayerCollision(8, 9, false);
    w.Step(1);
    EXPECT_EQ(Summary(EntriesOf("Zone")), (std::vector<std::string>{"Enter Feet @3"}));
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Moves its object down every frame, as the stage scrolls the radish under the climber.
class Scroll : public Component {
public:
    float speed = 3;
    void Update() override { transform()->Translate({0, -speed * World::Current().time().deltaTime, 0}); }
};

TEST(Triggers, ScrolledCoinsMeetAClimberMovedByScript) {
    TestWorld w;  // 60 frames a second: some frames have no fixed step, some have one
    TriggerJournal().clear();
    GameObject* radish = GameObject::Create("Radish");
    radish->AddComponent<Scroll>();
    for (int i = 0; i < 3; ++i) {
        GameObject* coin = GameObject::Create("Coin" + std::to_string(i));
        coin->transform()->SetParent(radish->transform(), false);
        coin->transform()->SetLocalPosition({0, 2.0f + 1.5f * static_cast<float>(i), 0});
        auto* circle = coin->AddComponent<CircleCollider2D>();
        circle->radius = 0.3f;
        circle->isTrigger = true;
        auto* log = coin->AddComponent<TriggerLog>();
        log->onEvent = [coin](const std::string& phase, Collider2D*) {
            if (phase == "Enter") Destroy(coin);  // picked up
        };
    }
    GameObject* girl = GameObject::Create("Girl");
    girl->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    girl->AddComponent<BoxCollider2D>()->size = {0.5f, 1};
    girl->AddComponent<TriggerLog>();
    w.StepSeconds(3);  // the radish moves 9 units: every coin passes the girl

    std::vector<std::string> got;
    for (auto& e : EntriesOf("Girl")) got.push_back(e.phase + " " + e.other);
    EXPECT_EQ(got, (std::vector<std::string>{"Enter Coin0", "Exit Coin0", "Enter Coin1", "Exit Coin1",
                                             "Enter Coin2", "Exit Coin2"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w.world.Find("Coin" + std::to_string(i)), nullptr);
}

}  // namespace
}  // namespace engine::test
