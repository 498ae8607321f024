// The edge as one look of the built-in player sees it: the radish's own answers, each height
// asked of the physics once, and the physics' sync setting given back when the look ends.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/bot/BotEdge.h"
#include "game/climb/RadishManager.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// A radish of one body whose edge leans from x -3 at the bottom to x -2 at height 10 (its object
// asleep, so it builds nothing of its own), and a solid box she holds instead at height 5.
struct EdgeWorld : engine::test::TestWorld {
    EdgeWorld() {
        engine::Layers::Configure(engine::Json::parse(R"({"layers": {"8": "Gimmicks"}})"));
        auto* holder = GameObject::Create("Radish");
        holder->SetActive(false);
        radish = holder->AddComponent<RadishManager>();
        radish->AddBody(GameObject::Create("Body")->transform(), {{-3, 0}, {-2, 10}});
        box = GameObject::Create("Solid");
        box->SetLayer(engine::Layers::NameToLayer("Gimmicks"));
        box->transform()->SetPosition({-5, 5, 0});
        box->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
        Step();
    }
    ~EdgeWorld() {
        engine::Physics2D::SetAutoSyncTransforms(true);
        engine::Layers::ResetToDefaults();
    }
    RadishManager* radish;
    GameObject* box;
};

TEST(BotEdge, AnswersAsTheRadishDoesAtEveryHeightHoweverOftenAsked) {
    EdgeWorld w;
    BotEdge edge(*w.radish);
    // The box, the bare edge below and above it, and heights asked again.
    for (float height : {5.0f, 1.0f, 8.0f, 5.0f, 1.0f}) {
        AdsorptionResult seen = edge.At(height),
                         radish = w.radish->FindGirlAdsorptionPositionAndAngle(height);
        EXPECT_FLOAT_EQ(seen.x, radish.x) << "at " << height;
        EXPECT_FLOAT_EQ(seen.angle, radish.angle) << "at " << height;
    }
    EXPECT_NEAR(edge.At(5).x, -5.5f, 1e-4f) << "the box, not the edge";
}

TEST(BotEdge, FirstQuestionSeesWhatMovedAsThePhysicsSettingHasItAndTheSettingComesBack) {
    struct Case {
        bool autoSync;
        float expectedX;  // at height 7, where the box has moved since the last frame
    };
    for (Case c : {Case{true, -5.5f}, Case{false, -2.3f}}) {
        EdgeWorld w;
        engine::Physics2D::SetAutoSyncTransforms(c.autoSync);
        w.box->transform()->SetPosition({-5, 7, 0});
        {
            BotEdge edge(*w.radish);
            EXPECT_NEAR(edge.At(7).x, c.expectedX, 1e-4f) << "auto sync " << c.autoSync;
        }
        EXPECT_EQ(engine::Physics2D::autoSyncTransforms(), c.autoSync);
    }
}

}  // namespace
