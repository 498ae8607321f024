// The stage blocks as the game uses them: every sheet row's template, placed three times on
// straight bodies of the real radish template by the assembly, with its fitted parts on the
// edge, its roots cycling through both animation events, its worm and launcher running, its
// switch opening its gate, and a look at a few of them drawn on the radish.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/audio/AnimationEventReceiver.h"
#include "game/climb/Coin.h"
#include "game/climb/FailCollider.h"
#include "game/climb/FlyingObstacle.h"
#include "game/climb/GimmickBirdSpeed.h"
#include "game/climb/GimmickBirdWait.h"
#include "game/climb/GimmickFarmerArm.h"
#include "game/climb/GimmickFlyingObstacle.h"
#include "game/climb/GimmickLeaf.h"
#include "game/climb/GimmickSurfaceEffect.h"
#include "game/climb/GimmickSwitch.h"
#include "game/climb/GimmickWarm.h"
#include "game/climb/MoveCoin.h"
#include "game/climb/RadishBodyEdgeFitter.h"
#include "game/climb/RadishManager.h"
#include "game/climb/RadishRoot.h"
#include "game/climb/RadishRootDoubleAction.h"
#include "game/climb/RadishRootOrder.h"
#include "game/climb/RadishRootRandom.h"
#include "game/climb/RadishRootRandomSelect.h"
#include "game/climb/RadishRootTutorial.h"
#include "game/climb/StageBlock.h"
#include "game/data/JsonHelper.h"
#include "game/data/Records.h"
#include "game/data/SpreadsheetDataManager.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::GameObject;
using RowList = std::vector<std::shared_ptr<StageBlockData>>;

// How many times each block is stacked: the bodies under the three copies are the straight
// White, ChangeGreen and Green sprites.
constexpr int kCopies = 3;
// A root's art reaches this far out from its base.
constexpr float kRootLength = 2.4f;

// The rows of the built sheet (read in a world of their own, before the test's worlds).
RowList BlockRows() {
    // The returned rows are held by shared_ptr, so they outlive this local world, which is gone
    // before the caller builds its own.
    engine::test::TestWorld w;
    return JsonHelper::JsonToArray<StageBlockData>(SpreadsheetDataManager::LoadData("StageBlockData"),
                                                   "StageBlockData");
}

// The radish of a stage made of one block, kCopies times, every body straight.
struct BlockRadish {
    engine::test::TestWorld& world;
    // Both pointers lead to objects living in the world. Nothing here destroys them, so a
    // BlockRadish must not be used after its world has gone.
    RadishManager* radish = nullptr;
    GameObject* holder = nullptr;

    BlockRadish(engine::test::TestWorld& w, const StageBlockData& row) : world(w) {
        // The row is copied because the next line changes it; the caller's row is const and keeps
        // its own isOnlyStraight.
        auto block = std::make_shared<StageBlockData>(row);
        block->isOnlyStraight = true;
        auto stage = std::make_shared<StageData>();
        stage->id = 1;
        stage->stage = 1;
        // Builds the comma-separated id list a stage row holds: a block with id 7 gives "7,7,7".
        for (int i = 0; i < kCopies; ++i) stage->stageBlockIds += (i ? "," : "") + std::to_string(row.id);
        holder = GameObject::Create("Holder");
        // The radish is instantiated under an inactive holder so that its parts stay asleep until
        // Assemble has put the blocks in place. Switching the holder on last wakes the finished
        // radish; waking it sooner would run components before their bodies and blocks exist.
        holder->SetActive(false);
        radish =
            engine::Instantiate(engine::Resources::Load<engine::Prefab>("Stage/Radish"), holder->transform())
                ->GetComponent<RadishManager>();
        radish->Assemble(1, {stage}, {block});
        holder->SetActive(true);
    }

    // The block on each middle body.
    std::vector<GameObject*> Blocks() const {
        std::vector<GameObject*> out;
        // The first and last edges belong to the ends of the radish, so both are skipped: five
        // edges give indices 1 to 3. Writing i + 1 < size instead of i < size - 1 keeps an empty
        // list from wrapping around to a huge unsigned bound. A body without a block adds no
        // entry, so the result can be shorter than the number of middle bodies.
        for (size_t i = 1; i + 1 < radish->Edges().size(); ++i)
            if (auto* b = radish->Edges()[i].first->gameObject()->GetComponentInChildren<StageBlock>(true))
                out.push_back(b->gameObject());
        return out;
    }

    // Gathers the components of one type from the blocks in body order, inactive ones included.
    // The search is done afresh on each call, so a test that calls it every frame also sees parts
    // created since the last one.
    template <typename T>
    std::vector<T*> All() const {
        std::vector<T*> out;
        for (GameObject* b : Blocks())
            for (T* c : b->GetComponentsInChildren<T>(true)) out.push_back(c);
        // Parts that leave their block (the birds) are looked up where they went.
        return out;
    }

    float EdgeX(float y) const { return radish->FindAdsorptionPositionAndAngle(y).x; }
};

// Brings an angle above 180 down to its negative equal, so 350 becomes -10 while 180 stays as it
// is. Without this, a part turned slightly clockwise would differ from the edge's signed angle by
// almost 360 degrees.
float SignedZ(const engine::Transform& t) {
    float z = t.localEulerAngles().z;
    return z > 180 ? z - 360 : z;
}

// Compares sheet and templates in both directions: the first loop goes from rows to templates and
// records the paths it saw, the second looks for templates whose path was not recorded.
TEST(StageBlocks, EveryRowsTemplateLoadsAsABlockAndEveryBlockHasARow) {
    RowList rows = BlockRows();
    engine::test::TestWorld w;
    ASSERT_FALSE(rows.empty());
    std::set<std::string> named;
    for (const auto& row : rows) {
        SCOPED_TRACE(row->templateName);
        // Stored with the folder in front, because the paths listed at the end of the test carry
        // it too.
        named.insert("StageBlocks/" + row->templateName);
        std::shared_ptr<engine::Prefab> prefab;
        ASSERT_NO_THROW(prefab = row->GetTemplate());
        ASSERT_TRUE(prefab);
        GameObject* block = engine::Instantiate(prefab);
        auto* stageBlock = block->GetComponent<StageBlock>();
        ASSERT_TRUE(stageBlock);
        EXPECT_FALSE(stageBlock->sizeGuide) << "the size guide goes when the block is made";
        engine::Destroy(block);
        // A frame passes after the destroy, so that one row's block is cleared away before the
        // next is built.
        w.Step();
    }
    for (const std::string& path : engine::Resources::ListPaths(typeid(engine::Prefab), "StageBlocks", false))
        EXPECT_TRUE(named.count(path)) << path << " is not named by any StageBlockData row";
}

TEST(StageBlocks, FittedPartsSitOnTheEdgeOfStraightBodies) {
    for (const auto& row : BlockRows()) {
        SCOPED_TRACE(row->templateName);
        engine::test::TestWorld w;
        BlockRadish r(w, *row);
        // Stops here if a copy is missing; otherwise the loops below would quietly check fewer
        // blocks than were asked for.
        ASSERT_EQ(r.Blocks().size(), static_cast<size_t>(kCopies));
        // Entry 1 is the body under the first copy, since entry 0 is the end piece that Blocks()
        // skips as well.
        EXPECT_EQ(r.radish->BodySprites()[1], std::make_pair(RadishState::White, 0));
        int parts = 0;
        for (RadishBodyEdgeFitter* fitter : r.All<RadishBodyEdgeFitter>()) {
            // Compares a part with the edge at the part's own height, so it may sit anywhere along
            // its body. A null entry ends only this call of the lambda, not the test: it is
            // reported, left out of the count, and the remaining parts are still checked.
            auto check = [&](const engine::Transform* t, bool turned) {
                ASSERT_TRUE(t) << "an unset entry in a fitter of " << fitter->gameObject()->Path();
                SCOPED_TRACE(t->gameObject()->Path());
                AdsorptionResult edge = r.radish->FindAdsorptionPositionAndAngle(t->position().y);
                EXPECT_NEAR(t->position().x, edge.x, 1e-3);
                // Parts fitted by position alone may keep any rotation, so the angle is compared
                // just for those the fitter also turns.
                if (turned) {
                    EXPECT_NEAR(SignedZ(*t), edge.angle, 1e-2);
                }
                ++parts;
            };
            // The fitter's own object is fitted too, so a fitter whose two arrays are empty still
            // counts as one part.
            check(fitter->transform(), false);
            for (const auto& t : fitter->positionFitTransformArray) check(t.get(), false);
            for (const auto& t : fitter->positionAndRotationFitTransformArray) check(t.get(), true);
        }
        // Three copies holding a single fitter with empty arrays would give exactly 3 parts and
        // fail; a block needs more than that to pass.
        EXPECT_GT(parts, kCopies) << "every block fits some parts onto the edge";
    }
}

// Runs every block on its own for a while (no climber): nothing complains, every root goes
// out and in, the worm moves from hole to hole and the launcher throws.
TEST(StageBlocks, BlocksRunOnTheirOwn) {
    for (const auto& row : BlockRows()) {
        SCOPED_TRACE(row->templateName);
        engine::test::TestWorld w;
        BlockRadish r(w, *row);
        // For each root, how often the first event (coming out) and the second event (going in)
        // have fired.
        std::map<RadishRootParent*, std::pair<int, int>> events;
        for (RadishRootParent* root : r.All<RadishRootParent>()) {
            ASSERT_TRUE(root->animator && root->animationEventReceiver) << root->gameObject()->Path();
            ASSERT_TRUE(root->animator->controller);
            EXPECT_GE(root->animator->controller->FindParameter("Show"), 0);
            EXPECT_GE(root->animator->controller->FindParameter("Hide"), 0);
            // The clip events reach the receiver only on the animator's own object.
            EXPECT_EQ(root->animator->gameObject(), root->animationEventReceiver->gameObject());
            auto fails = root->gameObject()->GetComponentsInChildren<FailCollider>(true);
            ASSERT_FALSE(fails.empty()) << root->gameObject()->Path() << " has no deadly part";
            for (FailCollider* f : fails) {
                auto* collider = f->GetComponent<engine::Collider2D>();
                ASSERT_TRUE(collider);
                // A trigger reports an overlap without pushing back, so touching the deadly part
                // does not shove the other body aside.
                EXPECT_TRUE(collider->isTrigger);
            }
            // The listeners keep a reference to this entry. That is sound because a std::map does
            // not move its elements when later roots are inserted; a vector of counters could move
            // them and leave the listeners dangling.
            auto& counts = events[root];
            root->animationEventReceiver->onEvent1.AddListener([&counts] { ++counts.first; });
            root->animationEventReceiver->onEvent2.AddListener([&counts] { ++counts.second; });
        }
        // The distinct hole indices seen for each worm, sampled after every step.
        std::map<GimmickWarm*, std::set<int>> holes;
        int throws = 0;
        // 60 * 9 makes 540 steps, within which each root has to go out and in at least once and
        // each worm has to change holes. A block with a slower cycle would need a longer run.
        for (int frame = 0; frame < 60 * 9; ++frame) {
            w.Step();
            for (GimmickWarm* worm : r.All<GimmickWarm>()) holes[worm].insert(worm->index);
            // Keeps the largest number of obstacles seen below one launcher in any frame, not a
            // total of throws. With two in flight at one step and none at the next, the value
            // stays 2, so an obstacle that has already vanished by the end still counts.
            for (GimmickFlyingObstacle* launcher : r.All<GimmickFlyingObstacle>())
                throws = std::max(
                    throws, static_cast<int>(
                                launcher->gameObject()->GetComponentsInChildren<FlyingObstacle>().size()));
        }
        for (auto& [root, counts] : events) {
            EXPECT_GE(counts.first, 1) << root->gameObject()->Path() << " never came out";
            EXPECT_GE(counts.second, 1) << root->gameObject()->Path() << " never went in";
        }
        for (auto& [worm, visited] : holes) EXPECT_GE(visited.size(), 2u) << worm->gameObject()->Path();
        // Most of these checks apply to what a block happens to contain: without a launcher throws
        // stays 0, which is no failure.
        if (!r.All<GimmickFlyingObstacle>().empty()) {
            EXPECT_GE(throws, 1);
        }
        // The world was made before the radish, so messages logged during assembly are judged
        // along with those from the run.
        for (auto& [level, text] : w.log)
            EXPECT_LT(static_cast<int>(level), static_cast<int>(engine::LogLevel::Warning)) << text;
    }
}

TEST(StageBlocks, ASwitchWithdrawsItsGateBehindTheEdge) {
    int switches = 0;
    for (const auto& row : BlockRows()) {
        engine::test::TestWorld w;
        // Looks for the type's name in the template's JSON text, which spares rows without a
        // switch the cost of assembling a radish.
        if (row->GetTemplate()->json.dump().find("GimmickSwitch") == std::string::npos) continue;
        BlockRadish r(w, *row);
        for (GimmickSwitch* s : r.All<GimmickSwitch>()) {
            SCOPED_TRACE(s->gameObject()->Path());
            ++switches;
            // The gates are the deadly parts below the objects the switch's listeners name.
            std::vector<engine::Transform*> gates;
            for (const auto& l : s->onSwitchPushed.persistent)
                for (FailCollider* f : l.target->GetComponentsInChildren<FailCollider>())
                    gates.push_back(f->transform());
            // With no gates the loops below would have nothing to compare and would pass without
            // testing the switch.
            ASSERT_FALSE(gates.empty());
            // Gives the gates a second to reach their resting place before they are measured.
            w.StepSeconds(1);
            // Tells how far the gate's tip stands out to the left of the edge at the gate's
            // current height; a negative result means it is hidden behind the edge. With the edge
            // at x -2, a base also at -2 has its tip at -4.4 and gives 2.4. With the base moved to
            // 1 the tip is at -1.4, which gives -0.6.
            auto tipOut = [&](engine::Transform* g) {
                return r.EdgeX(g->position().y) - (g->position().x - kRootLength);
            };
            for (auto* g : gates) EXPECT_GT(tipOut(g), 1.5f) << "the gate is out before the push";
            // Fires the event directly, so no climber has to reach the switch; the listeners set
            // in the template do the work.
            s->onSwitchPushed.Invoke();
            w.StepSeconds(1);
            for (auto* g : gates) EXPECT_LT(tipOut(g), 0) << "the gate is in after the push";
        }
    }
    // Guards the text filter above: if it matched no template, the test would otherwise pass
    // without pushing a single switch.
    EXPECT_GE(switches, 1);
}

// Which blocks use what: every kind of root and gimmick is somewhere.
TEST(StageBlocks, EveryRootAndGimmickKindIsUsed) {
    RowList rows = BlockRows();
    engine::test::TestWorld w;
    // The component type is a template argument and can't be picked by a string at run time, so
    // each name is paired with a function that searches for its type. A new kind of root or
    // gimmick is covered only once it gets an entry here.
    std::map<std::string, std::function<bool(GameObject&)>> kinds = {
        {"RadishRoot", [](GameObject& g) { return !g.GetComponentsInChildren<RadishRoot>(true).empty(); }},
        {"RadishRootDoubleAction",
         [](GameObject& g) { return !g.GetComponentsInChildren<RadishRootDoubleAction>(true).empty(); }},
        {"RadishRootOrder",
         [](GameObject& g) { return !g.GetComponentsInChildren<RadishRootOrder>(true).empty(); }},
        {"RadishRootRandom",
         [](GameObject& g) { return !g.GetComponentsInChildren<RadishRootRandom>(true).empty(); }},
        {"RadishRootRandomSelect",
         [](GameObject& g) { return !g.GetComponentsInChildren<RadishRootRandomSelect>(true).empty(); }},
        {"RadishRootTutorial",
         [](GameObject& g) { return !g.GetComponentsInChildren<RadishRootTutorial>(true).empty(); }},
        {"GimmickFarmerArm",
         [](GameObject& g) { return !g.GetComponentsInChildren<GimmickFarmerArm>(true).empty(); }},
        {"GimmickFlyingObstacle",
         [](GameObject& g) { return !g.GetComponentsInChildren<GimmickFlyingObstacle>(true).empty(); }},
        {"GimmickWarm", [](GameObject& g) { return !g.GetComponentsInChildren<GimmickWarm>(true).empty(); }},
        {"GimmickSwitch",
         [](GameObject& g) { return !g.GetComponentsInChildren<GimmickSwitch>(true).empty(); }},
        {"GimmickBirdSpeed",
         [](GameObject& g) { return !g.GetComponentsInChildren<GimmickBirdSpeed>(true).empty(); }},
        {"GimmickBirdWait",
         [](GameObject& g) { return !g.GetComponentsInChildren<GimmickBirdWait>(true).empty(); }},
        {"GimmickLeaf", [](GameObject& g) { return !g.GetComponentsInChildren<GimmickLeaf>(true).empty(); }},
        {"MoveCoin", [](GameObject& g) { return !g.GetComponentsInChildren<MoveCoin>(true).empty(); }},
        {"Coin", [](GameObject& g) { return !g.GetComponentsInChildren<Coin>(true).empty(); }},
    };
    // Both sets grow over all the rows and are judged after the loop, because a kind or surface
    // has to appear in some block, not in each one.
    std::set<GirlState> surfaces;
    std::set<std::string> used;
    for (const auto& row : rows) {
        // The template is instantiated without a radish around it, as the test only asks which
        // components it contains.
        GameObject* block = engine::Instantiate(row->GetTemplate());
        for (auto& [name, has] : kinds)
            if (has(*block)) used.insert(name);
        for (GimmickSurfaceEffect* s : block->GetComponentsInChildren<GimmickSurfaceEffect>(true))
            surfaces.insert(s->girlState);
        // The climber knows a coin by its name.
        for (Coin* c : block->GetComponentsInChildren<Coin>(true)) {
            // A search for Coin can return a MoveCoin as well, and the naming rule is not applied
            // to those.
            if (dynamic_cast<MoveCoin*>(c)) continue;
            EXPECT_NE(c->gameObject()->name().find("Coin"), std::string::npos) << c->gameObject()->Path();
        }
        engine::Destroy(block);
        w.Step();
    }
    for (auto& [name, has] : kinds) EXPECT_TRUE(used.count(name)) << "no block uses " << name;
    // The sets must be equal, so a block with a further surface state fails here just as a missing
    // one does.
    EXPECT_EQ(surfaces, (std::set<GirlState>{GirlState::Honey, GirlState::SpeedUp, GirlState::Slip}));
}

// A look at some blocks on the radish, two seconds in: written as PNG; the coins are drawn in
// front of the body where they sit.
TEST(StageBlocks, ViewsOfBlocksAreWrittenForALook) {
    for (const auto& row : BlockRows()) {
        if (row->templateName != "Block04_Coins" && row->templateName != "Block12_Switch" &&
            row->templateName != "Block21_BirdsLeaf" && row->templateName != "Block17_HoneyRoots")
            continue;
        SCOPED_TRACE(row->templateName);
        // The picture's size and the camera's orthographicSize of 9.6 belong together. The size is
        // half the visible height, so 768 pixels show 19.2 units, which is 40 pixels a unit, and
        // 432 pixels show 10.8 units across. Changing either means changing the pixel arithmetic
        // below.
        engine::test::RenderWorld v(432, 768);
        BlockRadish r(v, *row);
        GameObject* block = r.Blocks()[0];
        auto* cam = GameObject::Create("Camera");
        engine::Vector3 at = block->transform()->position();
        // Centres the view on the first copy's height, which is why that height is subtracted
        // again when a coin's pixel is worked out.
        cam->transform()->SetPosition({0, at.y, -10});
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 9.6f;
        camera->backgroundColor = engine::Color::FromBytes(0x8F, 0xD3, 0xFF);
        v.StepSeconds(2);
        // The saved picture and the pixels read below both come from this one frame, and nothing
        // steps the world in between, so the coins' positions still match what was drawn.
        v.render().DrawFrame();
        v.device->SavePng(row->templateName + ".png");
        for (Coin* c : block->GetComponentsInChildren<Coin>()) {
            if (dynamic_cast<MoveCoin*>(c)) continue;
            engine::Vector3 p = c->transform()->position();
            // Shifts the coin by half the view, 5.4 across and 9.6 up, then scales by 40 pixels a
            // unit. A coin at x 0 and at the block's own height lands on (216, 384), the middle of
            // the picture. py grows with y, so rows are counted from the bottom.
            int px = static_cast<int>((p.x + 5.4f) * 40), py = static_cast<int>((p.y - at.y + 9.6f) * 40);
            // A coin outside the view has no pixel to read and is passed over.
            if (px < 0 || px >= 432 || py < 0 || py >= 768) continue;
            engine::Color got = v.device->ReadPixel(px, py);
            // Strong red with little blue stands for the coin's colour. The background has red
            // 0x8F, about 0.56, and full blue, so it fails both checks if the coin was not drawn.
            EXPECT_GT(got.r, 0.8f) << c->gameObject()->Path() << " " << engine::test::Text(got);
            EXPECT_LT(got.b, 0.5f) << c->gameObject()->Path() << " " << engine::test::Text(got);
        }
    }
}

}  // namespace
