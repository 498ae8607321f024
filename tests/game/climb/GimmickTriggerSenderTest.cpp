/*
 * Checks the two sender components that turn a zone's trigger contacts into events, and how
 * content binds listeners to those events. One template runs the same visit for both senders: an
 * object starts inside the zone, stays and leaves, and the calls are recorded in order. The
 * content test needs no contact, since the wrong binding is refused while the prefab is
 * instantiated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "game/climb/Trigger2DEventSender.h"
#include "game/climb/TriggerEventSender.h"
#include "tests/game/climb/GimmickTestObjects.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Collider2D;
using engine::GameObject;
using engine::test::TestWorld;
using namespace gimmick_test;

template <class Sender>
void ExpectContactsPassedOn() {
    TestWorld w;
    GameObject* zone = MakeObject("Zone", {0, 0, 0});
    AddZone(zone, {1, 1});
    auto* sender = zone->AddComponent<Sender>();
    std::vector<std::pair<std::string, Collider2D*>> heard;
    sender->onEventTriggerEnter.AddListener([&](Collider2D* c) { heard.emplace_back("enter", c); });
    sender->onEventTriggerStay.AddListener([&](Collider2D* c) { heard.emplace_back("stay", c); });
    sender->onEventTriggerExit.AddListener([&](Collider2D* c) { heard.emplace_back("exit", c); });

    // The visitor starts on top of the zone, so the first physics step already reports the enter.
    GameObject* visitor = MakeObject("Visitor", {0, 0, 0});
    visitor->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* body = visitor->AddComponent<engine::CircleCollider2D>();
    // Several physics steps of 0.02 s fit into 0.1 s, which leaves time for stay events after the
    // enter.
    w.StepSeconds(0.1f);
    visitor->transform()->SetPosition({5, 0, 0});
    w.StepSeconds(0.1f);

    // The number of stays depends on the step timing, so only a minimum is required; it also
    // guards the indexing below.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front().first, "enter");
    EXPECT_EQ(heard[1].first, "stay");
    EXPECT_EQ(heard.back().first, "exit");
    for (auto& [what, other] : heard) EXPECT_EQ(other, body) << what << " passes the other collider";
}

TEST(TriggerSenders, EnterStayAndExitArePassedOnWithTheOtherCollider) {
    ExpectContactsPassedOn<Trigger2DEventSender>();
    ExpectContactsPassedOn<TriggerEventSender>();
}

TEST(TriggerSenders, AContentListenerOfACollidersMethodMustPassTheEventsArgument) {
    TestWorld w;
    // The prefab is parsed from text, and the file name given with it is what the error message
    // must quote.
    engine::Prefab prefab{engine::Content::ParseJson(R"({
        "name": "Zone",
        "components": [{"type": "Trigger2DEventSender", "onEventTriggerEnter": [
            {"target": "/", "type": "GimmickFarmerArm", "method": "OnEventTriggerEnter"}]}]})",
                                                     "Zone.prefab.json"),
                          "Zone.prefab.json"};
    // A plain throw check would not be enough, because the message has to name both the file and
    // the method for whoever edits the content.
    try {
        engine::Content::Instantiate(prefab);
        FAIL() << "the listener has no collider to pass";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Zone.prefab.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("GimmickFarmerArm.OnEventTriggerEnter takes an object"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
