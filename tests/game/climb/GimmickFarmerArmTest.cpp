#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "game/climb/GimmickFarmerArm.h"
#include "tests/game/climb/GimmickTestObjects.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::test::TestWorld;
using namespace gimmick_test;

// The edge leans a little, so the reach is measured at the hand's height.
AdsorptionResult Edge(float y) { return {-3 - 0.1f * y, 0}; }

struct ArmScene {
    GameObject* block;
    GimmickFarmerArm* arm;
    std::vector<FailType> fails;
    Girl* girl;
};

void MakeArmScene(ArmScene& s) {
    s.block = engine::Instantiate(engine::Resources::Load<engine::Prefab>("climb/gimmicks/FarmerArm"));
    s.arm = s.block->GetComponentInChildren<GimmickFarmerArm>();
    s.arm->Initialize(Edge);
    s.girl = MakeGirl({-3, -12, 0}, &s.fails);
}

// Moves the climber and steps until the arm reaches `state` (or a few frames pass).
bool MoveGirlUntil(TestWorld& w, ArmScene& s, Vector3 to, ArmState state) {
    s.girl->transform()->SetPosition(to);
    return w.StepUntil([&] { return s.arm->state == state; }, 4);
}

TEST(GimmickFarmerArm, ItsZonesStayWhereTheyArePlacedAndGoWithTheArm) {
    TestWorld w;
    ArmScene s;
    MakeArmScene(s);
    engine::Ref<GameObject> showZone = s.arm->showTrigger->gameObject();
    engine::Ref<GameObject> grabZone = s.arm->toGrabTrigger->gameObject();
    w.Step();
    EXPECT_EQ(showZone->transform()->parent(), s.block->transform());
    EXPECT_EQ(grabZone->transform()->parent(), s.block->transform());
    EXPECT_FLOAT_EQ(showZone->transform()->position().y, -6);

    s.arm->transform()->SetPosition({1, 4, 0});
    w.Step();
    EXPECT_FLOAT_EQ(showZone->transform()->position().y, -6) << "the arm moves alone";

    engine::Destroy(s.arm->gameObject());
    w.Step(2);
    EXPECT_FALSE(showZone);
    EXPECT_FALSE(grabZone);
    EXPECT_TRUE(s.block->transform()->childCount() == 0);
}

TEST(GimmickFarmerArm, ShowsReachesGrabsAndCarriesTheClimber) {
    TestWorld w;
    ArmScene s;
    MakeArmScene(s);
    engine::Animator* animator = s.arm->armAnimator.get();
    w.Step();
    EXPECT_EQ(s.arm->state, ArmState::Default);

    // Show: the arm appears at her and keeps level with her.
    ASSERT_TRUE(MoveGirlUntil(w, s, {-3, -6, 0}, ArmState::Show));
    EXPECT_EQ(s.arm->girl, s.girl);
    EXPECT_TRUE(InState(animator, "Show"));
    EXPECT_FLOAT_EQ(s.arm->transform()->position().x, -3);
    s.girl->transform()->SetPosition({-3, -5.5f, 0});
    w.Step();
    EXPECT_FLOAT_EQ(s.arm->transform()->position().y, -5.5f);

    // ToGrab: the hand reaches from x = 0 towards the edge as grabLerp rises.
    ASSERT_TRUE(MoveGirlUntil(w, s, {-3, -3, 0}, ArmState::ToGrab));
    EXPECT_TRUE(InState(animator, "ToGrab"));
    for (float lerp : {0.0f, 0.5f, 1.7f}) {
        s.arm->grabLerp = lerp;  // as the arm's animation drives it
        w.Step();
        float edge = Edge(s.arm->grabPivot->position().y).x;
        EXPECT_FLOAT_EQ(s.arm->transform()->position().x, std::min(lerp, 1.0f) * edge) << "grabLerp " << lerp;
    }

    // The grabbing moment changes nothing else; a contact then catches her.
    Vector3 armAt = s.arm->transform()->position();
    s.arm->OnGrab();
    EXPECT_EQ(s.arm->state, ArmState::Grab);
    w.Step();
    EXPECT_TRUE(InState(animator, "ToGrab"));
    EXPECT_EQ(s.arm->transform()->position(), armAt);
    EXPECT_TRUE(s.fails.empty());

    ASSERT_TRUE(MoveGirlUntil(w, s, armAt + Vector3{2, 0, 0}, ArmState::Grabbed));  // into the hand's trigger
    EXPECT_EQ(s.fails, std::vector<FailType>{FailType::Grabbed});
    EXPECT_TRUE(s.girl->IsFailed());
    EXPECT_EQ(s.girl->transform()->parent(), s.arm->grabPivot.get());
    s.arm->transform()->SetPosition({0, 2, 0});
    EXPECT_EQ(s.girl->transform()->position(), s.arm->grabPivot->position()) << "carried by the hand";

    s.arm->OnHide();  // the grab animation ends with her caught
    w.Step();
    EXPECT_EQ(s.arm->state, ArmState::Grabbed);
    EXPECT_EQ(s.fails.size(), 1u);
}

TEST(GimmickFarmerArm, AGrabThatCatchesNothingHides) {
    TestWorld w;
    ArmScene s;
    MakeArmScene(s);
    w.Step();
    s.arm->OnHide();  // not grabbing: nothing
    EXPECT_EQ(s.arm->state, ArmState::Default);

    ASSERT_TRUE(MoveGirlUntil(w, s, {-3, -6, 0}, ArmState::Show));
    s.arm->OnHide();
    EXPECT_EQ(s.arm->state, ArmState::Show);
    ASSERT_TRUE(MoveGirlUntil(w, s, {-3, -3, 0}, ArmState::ToGrab));
    s.arm->OnGrab();
    s.girl->transform()->SetPosition({-3, -12, 0});  // she got away
    w.Step(3);
    s.arm->OnHide();
    EXPECT_EQ(s.arm->state, ArmState::Hide);
    w.Step();
    EXPECT_TRUE(InState(s.arm->armAnimator.get(), "Hide"));

    // Hidden, it ignores her.
    s.girl->transform()->SetPosition({-3, -6, 0});
    w.Step(4);
    EXPECT_EQ(s.arm->state, ArmState::Hide);
    EXPECT_TRUE(s.fails.empty());
}

}  // namespace
