// The assembled radish: bodies, families and sprites, blocks and fitters, scrolling, the climber's
// ray, the continue band and the goal glide.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/climb/Coin.h"
#include "game/climb/FailCollider.h"
#include "game/climb/GimmickParent.h"
#include "game/climb/RadishBody.h"
#include "game/climb/RadishManager.h"
#include "game/climb/StageBlock.h"
#include "game/data/GameDataManager.h"
#include "game/data/SpreadsheetDataManager.h"
#include "tests/game/climb/RadishManagerTestWorld.h"

using radish_test::BlockRow;
using radish_test::RadishWorld;
using radish_test::StageRow;

// A gimmick that records the continue question and answers with `destroyable`.
class RadishTestGimmick : public GimmickParent {
public:
    // Set by a test to decide the answer; the height and range passed in play no part in it.
    bool destroyable = false;
    // They keep the arguments of the last call, so a test can check what Continue passed on.
    float askedY = 0, askedRange = 0;
    bool CheckContinueDestroyable(float girlPositionY, float destroyRange) override {
        askedY = girlPositionY;
        askedRange = destroyRange;
        return destroyable;
    }
};
// Registration lets a template carry this component by name: the Fitted block brings one although
// no test adds it there.
RADISH_COMPONENT(RadishTestGimmick, GimmickParent) {
    t.Field("destroyable", &RadishTestGimmick::destroyable);
}

// Counts the Initialize calls and does not run Coin's own, so a test can tell one call from none
// or two.
class RadishTestCoin : public Coin {
public:
    int initializeCount = 0;
    void Initialize() override { ++initializeCount; }
};
RADISH_COMPONENT(RadishTestCoin, Coin) {}

namespace {

std::vector<std::string> Families(const RadishManager& radish) {
    std::vector<std::string> out;
    // The description is kept in a named variable because the loop below holds a reference into
    // it; looping over a temporary's member would leave that reference dangling.
    nlohmann::json described = radish.Describe();
    for (auto& body : described["bodies"]) out.push_back(body["family"]);
    return out;
}

// Index 0 is the lowest body. An index out of range throws from at(), a negative one included,
// since the cast turns it into a huge value.
engine::GameObject* Body(const RadishManager& radish, int index) {
    return radish.Edges().at(static_cast<size_t>(index)).first->gameObject();
}

// The position is a world position and is set after the parent, so a child of a body standing at
// 19.2 can still be placed at world height 6. Setting it before parenting would make it an offset
// from the parent instead.
engine::GameObject* Child(engine::Transform* parent, const std::string& name, engine::Vector3 position) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetPosition(position);
    return go;
}

}  // namespace

TEST(RadishManager, StacksFamiliesByPlaceWithBlocksOnTheMiddleBodies) {
    struct Case {
        int blockCount;
        std::vector<std::string> families;
    };
    // Begin is at the bottom and ChangeEnd on top whatever the count. Four blocks leave room for
    // two White bodies below ChangeGreen; with two blocks or one, ChangeGreen follows Begin
    // directly.
    for (const Case& c : {Case{4, {"Begin", "White", "White", "ChangeGreen", "Green", "ChangeEnd"}},
                          Case{2, {"Begin", "ChangeGreen", "Green", "ChangeEnd"}},
                          Case{1, {"Begin", "ChangeGreen", "ChangeEnd"}}}) {
        RadishWorld w;
        RadishManager* radish = w.BuildRandom(c.blockCount);
        SCOPED_TRACE("blockCount " + std::to_string(c.blockCount));
        EXPECT_EQ(Families(*radish), c.families);
        ASSERT_EQ(radish->RadishCount(), c.blockCount + 2);
        ASSERT_EQ(radish->Edges().size(), static_cast<size_t>(radish->RadishCount()));
        EXPECT_EQ(radish->radishBodies->childCount(), radish->RadishCount());
        for (int i = 0; i < radish->RadishCount(); ++i) {
            engine::GameObject* body = Body(*radish, i);
            EXPECT_EQ(body->transform()->parent(), radish->radishBodies.get());
            // The height is local to radishBodies, the parent that Scroll moves, so the spacing of
            // 19.2 holds wherever the radish has been scrolled.
            EXPECT_NEAR(body->transform()->localPosition().y, 19.2f * static_cast<float>(i), 1e-4f);
            auto* block = body->GetComponentInChildren<StageBlock>();
            // The bottom and top bodies carry no block: with four blocks, bodies 1 to 4 have one
            // and bodies 0 and 5 have none.
            bool middle = i >= 1 && i <= c.blockCount;
            ASSERT_EQ(block != nullptr, middle) << "body " << i;
            if (block) {
                EXPECT_EQ(block->transform()->position().y, body->transform()->position().y);
            }
            auto* body_ = body->GetComponent<RadishBody>();
            EXPECT_NE(body_->leftRenderer->sprite, nullptr);
            EXPECT_EQ(body_->leftRenderer->sprite, body_->rightRenderer->sprite);
        }
        // With one block the top body stands at 38.4, and half a body of 9.6 below it gives 28.8,
        // which is 19.2 times 1.5.
        EXPECT_FLOAT_EQ(radish->RadishHeight(), 19.2f * (static_cast<float>(c.blockCount) + 0.5f));
        EXPECT_TRUE(radish->goalLine->gameObject()->activeSelf());
        EXPECT_NEAR(radish->goalLine->position().y, radish->RadishHeight(), 1e-4f)
            << "the goal line lies half a body below the top body";
        EXPECT_EQ(radish->LastLerpTransform(), radish->Edges().back().first.get());
    }
    RadishWorld w;
    // The figure is written out so that this check does not share the formula used in the loop.
    EXPECT_FLOAT_EQ(w.BuildRandom(4)->RadishHeight(), 86.4f);
}

TEST(RadishManager, FixedStageStacksItsListedBlocks) {
    RadishWorld w;
    // Stage 8 takes the row with id 6, which starts at stage 8, and not the earlier row with id 1.
    RadishManager* radish = w.Build(8, {StageRow(1, 1, "1"), StageRow(6, 8, "3,3,7", 0)},
                                    {BlockRow(3), BlockRow(7, {.templateName = "Fitted"})});
    auto d = radish->Describe();
    EXPECT_EQ(d["stage"], 8);
    EXPECT_EQ(d["stageDataId"], 6);
    EXPECT_EQ(d["blockIds"], nlohmann::json::array({3, 3, 7}));
    // The repeated id counts twice: three blocks plus the bottom and top bodies make five.
    EXPECT_EQ(d["bodies"].size(), 5u);
    // Body 0 has no block, so body 3 carries the third listed block, which is id 7 with the Fitted
    // template.
    EXPECT_EQ(Body(*radish, 3)->GetComponentInChildren<StageBlock>()->gameObject()->name(), "Fitted");
}

TEST(RadishManager, TheSameStageGivesTheSameRadishFromOneGeneratorInItsOrder) {
    RadishManager::StageDataList stages = {StageRow(1, 1, "", 6)};
    RadishManager::StageBlockDataList blocks = {BlockRow(1), BlockRow(2, {.isOnlyStraight = true})};
    RadishWorld w;
    RadishManager* first = w.Build(7, stages, blocks);
    RadishManager* second = w.Build(7, stages, blocks);
    EXPECT_EQ(first->Describe(), second->Describe());

    // All block picks first, then one sprite draw per body that need not be straight.
    StageRandom replay(7);
    std::vector<int> ids;
    // Each block takes one float from the generator. The replay has to draw in the same order as
    // the build, because one draw more or less would shift every later value.
    for (int i = 0; i < 6; ++i) ids.push_back(RadishManager::ChooseByRatio(blocks, replay.NextFloat())->id);
    EXPECT_EQ(first->Describe()["blockIds"], nlohmann::json(ids));
    // Indexed by the family's enum value, as the cast below does.
    const int familySize[] = {1, 2, 2, 3, 1};  // the fixture's families
    auto bodies = first->Describe()["bodies"];
    for (size_t i = 0; i < bodies.size(); ++i) {
        // Block i - 1 belongs to body i. The first and last of the eight bodies have no block and
        // so are never forced straight.
        bool straight = i >= 1 && i <= ids.size() && ids[i - 1] == 2;
        int family = static_cast<int>(first->BodySprites()[i].first);
        // NextInt runs only for a body that need not be straight. A straight body takes sprite 0
        // without touching the generator, while a family with a single sprite still uses up a
        // draw.
        int expected = straight ? 0 : replay.NextInt(familySize[family]);
        EXPECT_EQ(bodies[i]["sprite"], expected) << "body " << i;
    }
    // The generator is copied, so drawing from it leaves the radish's own untouched. Equal next
    // values mean that both have advanced equally far.
    StageRandom drawn = first->Random();
    EXPECT_EQ(drawn.NextUInt64(), replay.NextUInt64()) << "no other draw was taken";
}

TEST(RadishManager, BodyEdgesComeFromTheirSpritesOutlines) {
    RadishWorld w;
    // Block 5 needs the straight body: the fixture's first ChangeGreen sprite bulges.
    RadishManager* radish = w.Build(1, {StageRow(1, 1, "5")}, {BlockRow(5, {.isOnlyStraight = true})});
    ASSERT_EQ(Families(*radish), (std::vector<std::string>{"Begin", "ChangeGreen", "ChangeEnd"}));
    // Edges stay in the coordinates of their own body, bottom to top. Body 1 therefore also runs
    // from -9 to 9 although it stands at 19.2.
    EXPECT_EQ(radish->Edges()[0].second, (std::vector<engine::Vector2>{{-3, -9}, {-3, 0}, {-3, 9}}));
    EXPECT_EQ(radish->Edges()[1].second, (std::vector<engine::Vector2>{{-3, -9}, {-3.5f, 0}, {-3, 9}}));
    // Of these four points the first two have x below -2.6; the glide stops before -2.125.
    EXPECT_EQ(radish->Edges()[2].second,
              (std::vector<engine::Vector2>{{-3, -9}, {-2.75f, -3}, {-2.125f, 3}, {-1.5f, 9}}));
    // The goal glide runs up the top body's outline while it stays left of -2.6.
    EXPECT_EQ(radish->LastLerpPoints(), (std::vector<engine::Vector3>{{-3, -9, 0}, {-2.75f, -3, 0}}));
}

TEST(RadishManager, BlocksSnapToTheEdgeAndMeetTheirGimmicksAndCoins) {
    RadishWorld w;
    RadishManager* radish =
        w.Build(1, {StageRow(1, 1, "5")}, {BlockRow(5, {.isOnlyStraight = true, .templateName = "Fitted"})});
    engine::Transform* block = Body(*radish, 1)->GetComponentInChildren<StageBlock>()->transform();
    // Body 1 stands at 19.2 with the edge (-3, -9), (-3.5, 0), (-3, 9) in its coordinates.
    const float lowerLean = std::atan2(0.5f, 9.0f) * 57.29578f;
    engine::Transform* fitter = block->Find("Fitter");
    // World height 14.7 is 4.5 below the body's centre, half way between the points at -9 and 0,
    // so x lies half way between -3 and -3.5.
    EXPECT_NEAR(fitter->position().x, -3.25f, 1e-4f) << "at body height -4.5";
    EXPECT_NEAR(fitter->position().y, 14.7f, 1e-4f);
    EXPECT_EQ(fitter->localEulerAngles().z, 0) << "the fitter's own object only moves";

    engine::Transform* turner = fitter->Find("Turner");
    // The turner is a child of the fitter, so its height is known only once the fitter has moved;
    // fitting the child first would read the edge at the wrong place. Height -6 is a third of the
    // way from -9 to 0, which gives about -3.167.
    EXPECT_NEAR(turner->position().x, -3.5f + 0.5f * 6.0f / 9.0f, 1e-4f)
        << "at body height -6, after the fitter moved";
    // The lean is about 3.18 degrees, positive because the edge goes left as it rises. The fitter
    // is not turned, so the local angle is the full one.
    EXPECT_NEAR(turner->localEulerAngles().z, lowerLean, 1e-3f);

    engine::Transform* slider = block->Find("Slider");
    // Height 4.5 is on the upper segment, half way from -3.5 back to -3.
    EXPECT_NEAR(slider->position().x, -3.25f, 1e-4f) << "at body height 4.5";
    EXPECT_NEAR(slider->position().y, 23.7f, 1e-4f);
    // Fitting moves the object in the plane and leaves its depth as the template set it.
    EXPECT_EQ(slider->position().z, 1);
    EXPECT_EQ(slider->localEulerAngles().z, 0);

    // The argument includes inactive objects in the search, without which a hidden gimmick would
    // not be found.
    auto* gimmick = block->gameObject()->GetComponentInChildren<RadishTestGimmick>(true);
    ASSERT_TRUE(gimmick && gimmick->findAdsorptionPositionAndAngleFunc)
        << "hidden gimmicks are initialised too";
    // The function takes a world height, not one in the body's coordinates: 14.7 gives the same x
    // as the fitter got.
    EXPECT_NEAR(gimmick->findAdsorptionPositionAndAngleFunc(14.7f).x, -3.25f, 1e-4f);
    EXPECT_EQ(block->gameObject()->GetComponentInChildren<RadishTestCoin>()->initializeCount, 1);
}

TEST(RadishManager, BlocksDropTheirSizeGuide) {
    RadishWorld w;
    RadishManager* radish = w.BuildRandom(1);
    auto* block = Body(*radish, 1)->GetComponentInChildren<StageBlock>();
    // The reference already reads as empty after the build, but the child itself is looked up
    // after a step, since destroyed objects go at the end of the frame.
    EXPECT_FALSE(block->sizeGuide);
    w.Step();
    EXPECT_EQ(block->transform()->Find("SizeGuide"), nullptr);
}

TEST(RadishManager, ScrollMovesTheBodiesAndTheParallaxLayers) {
    RadishWorld w;
    RadishManager* radish = w.BuildRandom(1);
    engine::Transform* farGround = radish->farGroundArray[0].get();
    engine::Transform* clouds = radish->cloudArray[0].get();
    // World height 14.7 is read before the scroll. After scrolling by 10 the same spot of the edge
    // is at 4.7, which is where the later query asks.
    float edgeBefore = radish->FindAdsorptionPositionAndAngle(19.2f - 4.5f).x;

    radish->Scroll(10);
    EXPECT_FLOAT_EQ(radish->radishBodies->position().y, -10);
    // The layers follow at a fraction of the scroll: the far ground at a tenth and the clouds at a
    // hundredth.
    EXPECT_FLOAT_EQ(farGround->position().y, -1);
    EXPECT_FLOAT_EQ(clouds->position().y, -0.1f);
    EXPECT_FLOAT_EQ(radish->TotalScroll(), 10);
    // The length left is the radish height less the total scroll: 28.8 - 10 = 18.8.
    EXPECT_FLOAT_EQ(radish->ReminingLength(), 19.2f * 1.5f - 10);
    EXPECT_FLOAT_EQ(radish->FindAdsorptionPositionAndAngle(19.2f - 14.5f).x, edgeBefore)
        << "the edge moves along";

    // A second scroll shows that the amounts add up: 12.5 in all moves the far ground to -1.25.
    radish->Scroll(2.5f);
    EXPECT_FLOAT_EQ(radish->TotalScroll(), 12.5f);
    EXPECT_FLOAT_EQ(farGround->position().y, -1.25f);
}

TEST(RadishManager, OnlyBodiesNearTheClimberKeepTheirCollidersInThePhysicsWorld) {
    RadishWorld w;
    RadishManager* radish = w.BuildRandom(6);  // bodies at 0, 19.2, ..., 134.4
    // Each box is placed at its body's centre as a child, so it moves with the scroll. The three
    // boxes on body 5 overlap at one height, where a single ray can count them.
    auto box = [&](int body, const char* name) {
        engine::Transform* at = Body(*radish, body)->transform();
        auto* collider = Child(at, name, at->position())->AddComponent<engine::BoxCollider2D>();
        collider->gameObject()->SetLayer(engine::Layers::NameToLayer("Gimmicks"));
        return collider;
    };
    engine::BoxCollider2D* near = box(1, "Near");
    engine::BoxCollider2D* far = box(5, "Far");
    engine::BoxCollider2D* switchedOffByTheGame = box(5, "Off");
    // Switched off before any scroll, so a later true could come only from the manager when body 5
    // comes near.
    switchedOffByTheGame->SetEnabled(false);
    engine::BoxCollider2D* flying = box(5, "Flying");
    flying->gameObject()->AddComponent<engine::Rigidbody2D>()->SetBodyType(
        engine::RigidbodyType2D::Kinematic);
    const int mask = engine::Layers::GetMask({"Gimmicks"});
    // Casting a ray checks the physics world itself and not just the enabled flags. It starts at x
    // = -10, left of the boxes, and the mask keeps other layers out of the count.
    auto hitsAt = [&](float height) {
        return engine::Physics2D::RaycastAll({-10, height}, {1, 0}, engine::Physics2D::Infinity, mask).size();
    };

    struct Step {
        float scroll;
        bool nearOn, farOn, flyingOn;
    };
    // Far means a centre more than two bodies (38.4) from height 0, above or below.
    for (Step s : {Step{0.5f, true, false, true}, Step{40, true, false, true}, Step{20, false, true, true},
                   Step{60, false, true, true}, Step{20, false, false, true}}) {
        // The scrolls add up to 0.5, 40.5, 60.5, 120.5 and 140.5. Body 1 starts at 19.2 and
        // reaches -21.3, still near, then -41.3, which is far. Body 5 starts at 96 and passes
        // 55.5, far, then 35.5 and -24.5, both near, and ends at -44.5, far again.
        radish->Scroll(s.scroll);
        SCOPED_TRACE("scrolled to " + std::to_string(radish->TotalScroll()));
        EXPECT_EQ(near->enabled(), s.nearOn);
        EXPECT_EQ(far->enabled(), s.farOn);
        EXPECT_EQ(flying->enabled(), s.flyingOn) << "a collider on a body of its own may fly anywhere";
        EXPECT_FALSE(switchedOffByTheGame->enabled()) << "what the game switched off stays off";
        // The flying box is always hit and the far box adds a second hit while its body is near.
        // The box switched off by the game never counts.
        EXPECT_EQ(hitsAt(far->transform()->position().y), s.farOn ? 2u : 1u);
    }
}

TEST(RadishManager, ContinueClearsTheBandAroundTheClimberEndsIncluded) {
    RadishWorld w;
    RadishManager* radish = w.BuildRandom(1);
    engine::Transform* low = Body(*radish, 0)->transform();
    engine::Transform* mid = Body(*radish, 1)->transform();
    struct Case {
        engine::Transform* body;
        float height;
        bool cleared;
    };
    std::vector<std::pair<engine::GameObject*, bool>> fails;
    // Continue(5, 2) covers world heights 3 to 7, both ends included, so 7.01 and 2.99 stay. The
    // two rows on the middle body show that the height alone decides, not the body that owns the
    // collider.
    for (Case c : {Case{low, 3, true}, Case{low, 7, true}, Case{low, 7.01f, false}, Case{low, 2.99f, false},
                   Case{low, 5, true}, Case{mid, 6, true}, Case{mid, 7.5f, false}}) {
        auto* go = Child(c.body, "Deadly", {-3, c.height, 0});
        go->AddComponent<FailCollider>();
        fails.emplace_back(go, c.cleared);
    }
    // This gimmick lies inside the band but answers no, and the next lies far above it but answers
    // yes. A manager that judged gimmicks by height would get both wrong.
    auto* stays = Child(mid, "Stays", {0, 5, 0})->AddComponent<RadishTestGimmick>();
    auto* goes = Child(low, "Goes", {0, 30, 0})->AddComponent<RadishTestGimmick>();
    goes->destroyable = true;
    // The gimmick's object is destroyed, so a Ref is kept to ask about it afterwards. The fail
    // colliders are only deactivated, which is why plain pointers serve for them.
    engine::Ref<engine::GameObject> goesObject(goes->gameObject());

    radish->Continue(5, 2);
    for (auto& [go, cleared] : fails)
        EXPECT_EQ(go->activeSelf(), !cleared) << "fail collider at " << go->transform()->position().y;
    EXPECT_EQ(stays->askedY, 5);
    EXPECT_EQ(stays->askedRange, 2);
    // Destruction takes effect at the end of the frame, so the reference is checked after this
    // step.
    w.Step();
    EXPECT_FALSE(goesObject) << "the gimmick decides, whatever its height";
    EXPECT_TRUE(stays->gameObject()->activeSelf());
}

TEST(RadishManager, GoalGlideFollowsTheTopOutlineThenRestsAtTheTopBody) {
    RadishWorld w;
    RadishManager* radish = w.BuildRandom(2);
    // The radish is scrolled first so that the poses have to follow the top body in the world and
    // cannot be fixed at their built heights.
    radish->Scroll(3);
    engine::Vector3 top = radish->LastLerpTransform()->position();
    // The glide runs from (-3, -9) to (-2.75, -3) in the top body's coordinates, 0.25 across and 6
    // up, so its length is about 6.005.
    const float length = std::sqrt(0.25f * 0.25f + 36.0f);
    EXPECT_NEAR(radish->GetLastLerpLength(), length, 1e-5f);

    RadishManager::LerpPose start = radish->LastLerp(0);
    EXPECT_NEAR(start.position.x, top.x - 3, 1e-4f);
    EXPECT_NEAR(start.position.y, top.y - 9, 1e-4f);
    RadishManager::LerpPose half = radish->LastLerp(0.5f);
    // Half way is the middle of the single segment, (-2.875, -6) from the top body.
    EXPECT_NEAR(half.position.x, top.x - 2.875f, 1e-4f);
    EXPECT_NEAR(half.position.y, top.y - 6, 1e-4f);
    // The slope leans right by about 2.4 degrees, and a lean to the right counts as negative.
    EXPECT_NEAR(half.angle, -std::acos(6 / length) * 57.29578f, 1e-3f) << "tilted clockwise by the slope";
    RadishManager::LerpPose end = radish->LastLerp(1);
    // The end is the top body's own position, upright, and not the last outline point at (-2.75,
    // -3).
    EXPECT_EQ(end.position, top);
    EXPECT_EQ(end.angle, 0);

    // A manager that was never assembled has no glide points, and its length is 0 instead of an
    // error.
    RadishManager empty;
    EXPECT_EQ(empty.GetLastLerpLength(), 0);
}

TEST(RadishManager, WakingBuildsTheSaveRecordsStageFromTheLoadedSheets) {
    RadishWorld w;
    GameDataManager::ResetData();
    // The saved stage and both sheets have to be in place before the prefab is instantiated,
    // because the radish is built while it wakes and Describe is read with no step between.
    GameDataManager::GameData().stage = 2;
    auto* sheets = engine::GameObject::Create("Data")->AddComponent<SpreadsheetDataManager>();
    sheets->dataDictionary["StageData"] = {StageRow(1, 1, "1"), StageRow(2, 2, "1,2")};
    sheets->dataDictionary["StageBlockData"] = {BlockRow(1), BlockRow(2)};

    auto* radish = engine::Instantiate(engine::Resources::Load<engine::Prefab>("RadishFixture"))
                       ->GetComponent<RadishManager>();
    auto d = radish->Describe();
    EXPECT_EQ(d["stage"], 2);
    EXPECT_EQ(d["stageDataId"], 2);
    EXPECT_EQ(d["blockIds"], nlohmann::json::array({1, 2}));
    // The row of stage 2 lists two blocks, and the bottom and top bodies make four.
    EXPECT_EQ(radish->RadishCount(), 4);
}

// A saved stage that cannot be built (here: its block's template is not shipped) plays the
// highest stage below it that builds; the record keeps its stage, and nothing of the failed
// tries is left in the scene.
TEST(RadishManager, WakingAStageThatCannotBeBuiltPlaysTheHighestStageBelowIt) {
    struct Case {
        int saved;
        int played;
    };
    // Stages from 5 up take the row with blocks 1 and 2, and block 2 has no template, so 6 falls
    // past 5 to 4. Stage 4 builds directly from the first row. A saved stage below 1 plays stage
    // 1.
    for (Case c : {Case{6, 4}, Case{4, 4}, Case{0, 1}, Case{-5, 1}}) {
        RadishWorld w;
        GameDataManager::ResetData();
        GameDataManager::GameData().stage = c.saved;
        auto* sheets = engine::GameObject::Create("Data")->AddComponent<SpreadsheetDataManager>();
        sheets->dataDictionary["StageData"] = {StageRow(1, 1, "1"), StageRow(2, 5, "1,2")};
        sheets->dataDictionary["StageBlockData"] = {BlockRow(1), BlockRow(2, {.templateName = "Missing"})};

        auto* radish = engine::Instantiate(engine::Resources::Load<engine::Prefab>("RadishFixture"))
                           ->GetComponent<RadishManager>();
        EXPECT_EQ(radish->Stage(), c.played) << "saved " << c.saved;
        // The static query has to agree with the stage the radish built, or other code would act
        // on a different stage from the one on screen.
        EXPECT_EQ(RadishManager::PlayStage(), c.played) << "saved " << c.saved;
        EXPECT_EQ(radish->Describe()["blockIds"], nlohmann::json::array({1}));
        // One block gives three bodies. Bodies left over from the failed tries at 6 and 5 would
        // raise this count.
        EXPECT_EQ(radish->radishBodies->childCount(), 3) << "saved " << c.saved;
        EXPECT_EQ(GameDataManager::GameData().stage, c.saved);
        if (c.saved == 6) {
            // The first failure has to give its cause with the block and the template path; each
            // stage tried is logged, and then the one that is played.
            EXPECT_TRUE(w.LoggedContaining(
                "stage 6 cannot be built: stage block 2: no template 'StageBlocks/Missing'"));
            EXPECT_TRUE(w.LoggedContaining("stage 5 cannot be built"));
            EXPECT_TRUE(w.LoggedContaining("playing stage 4 instead"));
        }
    }
}

TEST(RadishManager, ARandomRowWithoutAPositiveBlockCountBuildsOneBlock) {
    RadishWorld w;
    // The row lists no block ids and its count is -2, so neither way of choosing blocks applies.
    // One block is used, and with the bottom and top bodies that makes three.
    RadishManager* radish = w.Build(3, {StageRow(4, 1, "", -2)}, {BlockRow(1)});
    EXPECT_EQ(radish->RadishCount(), 3);
    EXPECT_EQ(radish->Describe()["bodies"][2]["family"], "ChangeEnd") << "the goal is on top";
    EXPECT_TRUE(
        w.LoggedContaining("stage 3: StageData row 4 has neither stageBlockIds nor a positive blockCount"));
}

TEST(RadishManager, DescribesTheBuiltStage) {
    RadishWorld w;
    auto d = w.BuildRandom(2)->Describe();
    // The later lookups by key need an object, so the test stops here if it is something else.
    ASSERT_TRUE(d.is_object());
    for (const char* key : {"stage", "stageDataId", "bodies", "blockIds", "radishHeight", "goalGlideLength"})
        EXPECT_TRUE(d.contains(key)) << key;
    EXPECT_EQ(d["bodies"][0], nlohmann::json({{"family", "Begin"}, {"sprite", 0}}));
    // Two blocks give 19.2 times 2.5.
    EXPECT_NEAR(d["radishHeight"].get<double>(), 48.0, 1e-4);
    EXPECT_NEAR(d["goalGlideLength"].get<double>(), std::sqrt(0.0625 + 36.0), 1e-4);
}

TEST(RadishManager, BadContentIsNamed) {
    // Builds a radish after spoiling one part of it and returns the error text. A build that does
    // not throw returns "no error", which holds none of the names searched for, so the checks fail
    // in that case too.
    auto failure = [](const std::function<void(RadishWorld&, RadishManager&)>& spoil, int blockCount = 2) {
        RadishWorld w;
        RadishManager* radish = w.Sleeping();
        // The manager is still asleep here, so the change is in place before Assemble reads the
        // fields.
        spoil(w, *radish);
        try {
            // The two blocks make the bodies Begin, ChangeGreen, Green and ChangeEnd, so a case
            // can spoil only what one of these uses.
            radish->Assemble(1, {StageRow(1, 1, "", blockCount)}, {BlockRow(1)});
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(failure([](RadishWorld&, RadishManager& r) {
                  // The first family is that of the bottom body, which every radish has, so the
                  // bad sprite is sure to be reached.
                  r.radishSpriteDataArray[0].radishSpriteArray = {
                      engine::Resources::Load<engine::Sprite>("Radish/NoLeft")};
              }).find("Radish/NoLeft"),
              std::string::npos);
    EXPECT_NE(failure([](RadishWorld&, RadishManager& r) {
                  // Two entries leave no sprites for ChangeGreen. White is not used with two
                  // blocks, so ChangeGreen is the first family found to be lacking.
                  r.radishSpriteDataArray.resize(2);
              }).find("ChangeGreen"),
              std::string::npos);
    EXPECT_NE(failure([](RadishWorld&, RadishManager& r) {
                  r.radishBodyTemplate.reset();
              }).find("radishBodyTemplate"),
              std::string::npos);

    RadishWorld w;
    try {
        // The block row itself is valid and is found by its id; the failure comes from loading its
        // template, so the message has to give the full resource path.
        w.Build(1, {StageRow(1, 1, "4")}, {BlockRow(4, {.templateName = "Missing"})});
        FAIL() << "the template does not exist";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("StageBlocks/Missing"), std::string::npos) << e.what();
    }
}
