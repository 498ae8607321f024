// The climber's surface state with its counter of surfaces, her animator triggers, her angle,
// wearing an avatar (from a sheet row or the save record) and her climbing step sounds.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Math.h"
#include "game/data/Const.h"
#include "game/data/GameDataManager.h"
#include "game/data/SpreadsheetDataManager.h"
#include "tests/game/climb/GirlTestWorld.h"

namespace {

using engine::GameObject;
using girl_test::GirlWorld;

// ChangeGirlState carries no word on which surface was left: a named state adds one to the
// counter, Default takes one off. Honey then Slip gives 2, the next Default gives 1 and keeps
// Slip, and the state returns to Default at 0.
TEST(Girl, EachSurfaceCountsAndTheStateOfTheLastOneEnteredLastsUntilAllAreLeft) {
    GirlWorld w;
    struct Step {
        GirlState change;
        GirlState state;
        int counter;
    } steps[] = {
        {GirlState::Honey, GirlState::Honey, 1},     {GirlState::Slip, GirlState::Slip, 2},
        {GirlState::Default, GirlState::Slip, 1},  // the slip surface was left, the honey still holds
        {GirlState::Default, GirlState::Default, 0}, {GirlState::SpeedUp, GirlState::SpeedUp, 1},
        {GirlState::Honey, GirlState::Honey, 2},     {GirlState::Default, GirlState::Honey, 1},
        {GirlState::Default, GirlState::Default, 0},
    };
    int i = 0;
    for (const Step& s : steps) {
        // One girl carries the counter through every row, so the rows cannot be reordered or
        // dropped singly without changing the expected counts after them.
        w.girl->ChangeGirlState(s.change);
        EXPECT_EQ(w.girl->GetGirlState(), s.state) << "step " << i;
        EXPECT_EQ(w.girl->girlStateCounter, s.counter) << "step " << i;
        ++i;
    }
}

TEST(Girl, LeavingASlipperySurfaceWhileNotClimbingMakesHerCling) {
    GirlWorld w;
    // The animator comes with the avatar model, so AnimatorState needs an avatar worn first.
    w.Wear();
    w.girl->ChangeGirlState(GirlState::Honey);
    // The counter is now 2 with Slip as the last surface entered. The next Default brings it to 1
    // and leaves the state at Slip, so the Hold below comes from leaving the slippery surface, not
    // from the counter reaching zero.
    w.girl->ChangeGirlState(GirlState::Slip);
    w.girl->Fall();  // a touch on the slippery surface
    EXPECT_EQ(w.AnimatorState(), "Fall");
    w.girl->ChangeGirlState(GirlState::Default);
    EXPECT_EQ(w.AnimatorState(), "Hold") << "even though the honey still applies";
    EXPECT_FALSE(w.girl->IsClimbing());
    EXPECT_EQ(w.girl->GetGirlState(), GirlState::Slip);

    // Climbing off a slippery surface leaves her climbing.
    w.girl->ChangeGirlState(GirlState::Slip);
    // The counter is 2 again here. Because she climbs, the same change to Default that made her
    // cling above leaves the animator alone.
    w.girl->Climbing();
    w.girl->ChangeGirlState(GirlState::Default);
    EXPECT_EQ(w.AnimatorState(), "Climbing");
    EXPECT_TRUE(w.girl->IsClimbing());

    // Leaving honey while held sets no trigger.
    w.girl->Hold();
    EXPECT_EQ(w.AnimatorState(), "Hold");
    // Honey becomes the last surface entered, so the next Default is judged as leaving honey
    // although the counter is still above zero. Stand is set in between because a stray Hold
    // trigger would then show as a change of state.
    w.girl->ChangeGirlState(GirlState::Honey);
    w.girl->Stand();
    w.girl->ChangeGirlState(GirlState::Default);
    EXPECT_EQ(w.AnimatorState(), "Stand");
}

TEST(Girl, OperationsSetTheirTriggerAndSayWhetherSheClimbs) {
    GirlWorld w;
    w.Wear();
    struct Case {
        // Lambdas without captures convert to plain function pointers, which lets a row fix the
        // argument, such as the fail type that decides between Fail and FailGrabbed.
        void (*operation)(Girl&);
        const char* state;
        bool climbing;
    } cases[] = {
        {[](Girl& g) { g.Climbing(); }, "Climbing", true},
        {[](Girl& g) { g.Hold(); }, "Hold", false},
        {[](Girl& g) { g.Climbing(); }, "Climbing", true},
        {[](Girl& g) { g.Fall(); }, "Fall", false},
        {[](Girl& g) { g.Climbing(); }, "Climbing", true},
        {[](Girl& g) { g.Fail(FailType::RadishRootHit); }, "Fail", false},
        {[](Girl& g) { g.Continue(); }, "Continue", false},
        {[](Girl& g) { g.Climbing(); }, "Climbing", true},
        {[](Girl& g) { g.Fail(FailType::Grabbed); }, "FailGrabbed", false},
        {[](Girl& g) { g.Stand(); }, "Stand", false},
        {[](Girl& g) { g.Goal(); }, "Goal", false},
    };
    int i = 0;
    // One girl runs all the cases in order. Climbing is put back before Hold, Fall and both fails,
    // so a false answer there is a real change from true and not a leftover.
    for (const Case& c : cases) {
        c.operation(*w.girl);
        EXPECT_EQ(w.AnimatorState(), c.state) << "case " << i;
        EXPECT_EQ(w.girl->IsClimbing(), c.climbing) << "case " << i;
        ++i;
    }
}

TEST(Girl, AnglesAndAnimationSpeeds) {
    GirlWorld w;
    w.Wear();
    w.girl->ChangeAngle(20);
    EXPECT_NEAR(w.girl->transform()->eulerAngles().z, 20, 1e-3f);

    w.girl->ChangeAnimationSpeed(0.4f);
    EXPECT_FLOAT_EQ(w.girl->animator->speed, 0.4f);
    w.girl->ResetAnimationSpeed();
    EXPECT_FLOAT_EQ(w.girl->animator->speed, 1);
    w.girl->LastClimbing();
    EXPECT_FLOAT_EQ(w.girl->animator->speed, 1.5f);
    // Goal has something to undo in both checks: the speed of 1.5 from LastClimbing and the angle
    // of 20 degrees set at the start.
    w.girl->Goal();
    EXPECT_FLOAT_EQ(w.girl->animator->speed, 1);
    EXPECT_NEAR(w.girl->transform()->eulerAngles().z, 0, 1e-3f);

    // Falling out of the screen: upright, and the effect points straight up.
    w.girl->ChangeAngle(-30);
    GameObject* frameOut = w.girl->frameOutEffect->gameObject();
    // The effect is a child of the girl, who is turned by -30, so its own 15 degrees add up to -15
    // in the world. Turning only one of the two upright would leave the other's angle in the world
    // angle checked below.
    frameOut->transform()->SetLocalEulerAngles({0, 0, 15});
    w.girl->Fail(FailType::FrameOut);
    EXPECT_NEAR(w.girl->transform()->eulerAngles().z, 0, 1e-3f);
    EXPECT_TRUE(frameOut->activeSelf());
    EXPECT_NEAR(frameOut->transform()->eulerAngles().z, 0, 1e-3f);
    EXPECT_EQ(w.AnimatorState(), "Goal") << "falling out sets no trigger";
}

TEST(Girl, ClimbingStepsSoundAfterTheSurface) {
    GirlWorld w;
    w.Wear();
    w.girl->Climbing();
    struct Case {
        GirlState surface;
        const char* sound;
    } cases[] = {
        {GirlState::Default, "se_climb_normal"},
        {GirlState::Honey, "se_climb_honey"},
        {GirlState::Slip, "se_climb_slip"},
        {GirlState::SpeedUp, "se_climb_normal"},
    };
    size_t steps = 0;
    for (const Case& c : cases) {
        // Setting the field directly passes by the surface counter, so each row replaces the
        // surface without having to leave the one before.
        w.girl->girlState = c.surface;
        // One step in every half second of the climbing clip.
        w.StepSeconds(0.5f);
        // The count must grow by exactly one for each row, which catches both a lost and a doubled
        // step. The four rows last 2 seconds and the clips 5, so no earlier sound drops off the
        // list.
        ASSERT_EQ(w.Sounds().size(), ++steps) << c.sound;
        EXPECT_EQ(w.Sounds().back(), c.sound);
    }
}

TEST(Girl, ANewAvatarReplacesTheOldModelAndBringsItsOwnStepSound) {
    GirlWorld w;
    w.Wear("GirlFixtureSilent");
    // A Ref turns false once its object is destroyed, so it can still be asked about the old
    // animator after the model is replaced.
    engine::Ref<engine::Animator> first = w.girl->animator;
    w.girl->Climbing();
    w.StepSeconds(1);
    EXPECT_TRUE(w.Sounds().empty()) << "a model without an event receiver climbs silently";

    w.Wear("GirlFixture");
    EXPECT_NE(w.girl->animator.get(), first.get());
    // The replaced model is destroyed at the end of the frame, so the child count below is right
    // only after this step.
    w.Step(1);
    EXPECT_FALSE(first) << "the old model is gone at the end of the frame";
    ASSERT_EQ(w.girl->avatarPivot->childCount(), 1);
    EXPECT_EQ(w.girl->avatarPivot->GetChild(0)->gameObject()->name(), "GirlFixture");
    w.girl->Climbing();
    w.StepSeconds(0.5f);
    EXPECT_EQ(w.Sounds().size(), 1u);

    // Wearing it again: the step sound comes once per step, from the new model alone.
    w.Wear("GirlFixture");
    w.Step(1);
    w.girl->Climbing();
    // One second of climbing holds two steps, and with the one already listed that makes 3. An old
    // model still receiving events would push the count higher.
    w.StepSeconds(1.0f);
    EXPECT_EQ(w.Sounds().size(), 3u);
}

TEST(Girl, TheSavedAvatarIsTheFirstSheetRowOfItsId) {
    GirlWorld w;
    auto* sheets = GameObject::Create("Sheets")->AddComponent<SpreadsheetDataManager>();
    auto row = [](int id, const char* templateName) {
        auto avatar = std::make_shared<AvatarData>();
        avatar->id = id;
        avatar->templateName = templateName;
        return avatar;
    };
    // Two rows share id 2 and name different models, so picking the later one would show in the
    // name of the worn model.
    sheets->dataDictionary[Const::AvatarDataSheet] = {row(1, "GirlFixtureSilent"), row(2, "GirlFixture"),
                                                      row(2, "GirlFixtureSilent")};
    GameDataManager::ResetData();
    GameDataManager::GameData().avatarId = 2;
    w.girl->ChangeAvatar();
    // No model was worn before, so the count is already 1 without a step, unlike after the second
    // change below.
    ASSERT_EQ(w.girl->avatarPivot->childCount(), 1);
    EXPECT_EQ(w.girl->avatarPivot->GetChild(0)->gameObject()->name(), "GirlFixture");

    // A saved id the sheet does not have (another version's record): the default costume, a warning.
    GameDataManager::GameData().avatarId = 9;
    w.girl->ChangeAvatar();
    w.Step();  // the model worn before goes at the end of the frame
    ASSERT_EQ(w.girl->avatarPivot->childCount(), 1);
    // This is the model of row 1. It differs from the GirlFixture worn until now, so keeping the
    // old costume would fail here.
    EXPECT_EQ(w.girl->avatarPivot->GetChild(0)->gameObject()->name(), "GirlFixtureSilent");
    EXPECT_TRUE(w.LoggedContaining("no avatar with id 9")) << "the warning names the id";
    AvatarData missing;
    missing.id = 4;
    missing.templateName = "NoSuchAvatar";
    try {
        // This overload takes the row itself and needs no sheet entry for id 4, so the error comes
        // from loading the model and has to name its path.
        w.girl->ChangeAvatar(missing, true);
        FAIL() << "a missing model was worn";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Avatars/NoSuchAvatar"), std::string::npos) << e.what();
    }
}

}  // namespace
