/*
 * Checks the stage's backdrop without running frames: a cloud is moved by one call with a number
 * of seconds, and a theme row is applied to renderers built by hand. The components are wired up
 * field by field, in place of a template. Lane, speed and pictures must be set before the call
 * under test, since the expected results are measured against them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/climb/DriftingCloud.h"
#include "game/climb/StageScenery.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::test::TestWorld;

// A cloud in the lane 1..7 wraps round at either end, by any length of drift.
TEST(DriftingCloud, LeavesItsLaneAtOneEndAndComesBackAtTheOther) {
    TestWorld w;
    struct Case {
        float start, speed, seconds, expected;
    };
    // The lane is 6 wide. From 6 at 0.5 for 4 s the sum is 8, 1 past the end, so the cloud comes
    // back at 2; from 2 at -0.5 it reaches 0 and comes back at 6; 18 units are three full laps and
    // end where they began.
    for (Case c : {Case{2, 0.5f, 4, 4}, Case{6, 0.5f, 4, 2}, Case{2, -0.5f, 4, 6}, Case{1, 1, 18, 1},
                   Case{3, 0, 10, 3}}) {
        SCOPED_TRACE(testing::Message()
                     << "from " << c.start << " at " << c.speed << " for " << c.seconds << " s");
        GameObject* go = GameObject::Create("Cloud");
        go->transform()->SetLocalPosition({c.start, 4, 0});
        auto* cloud = go->AddComponent<DriftingCloud>();
        cloud->speed = c.speed;
        cloud->minX = 1;
        cloud->maxX = 7;
        cloud->Drift(c.seconds);
        EXPECT_NEAR(go->transform()->localPosition().x, c.expected, 1e-4f);
        EXPECT_EQ(go->transform()->localPosition().y, 4) << "only sideways";
    }
}

// A row's named pictures replace the template's, an empty one keeps it; every cloud takes the tint.
TEST(StageScenery, ShowsTheRowsPicturesAndTintsTheClouds) {
    TestWorld w;
    GameObject* root = GameObject::Create("Radish");
    auto* scenery = root->AddComponent<StageScenery>();
    auto renderer = [&](const char* name) {
        auto* r = GameObject::Create(name)->AddComponent<engine::SpriteRenderer>();
        // All layers start with the same picture, so a replaced one differs from the start and a
        // kept one does not.
        r->sprite = engine::Resources::Load<engine::Sprite>("Stage/Art/FarHills");
        return r;
    };
    scenery->sky = renderer("Sky");
    scenery->farHills = renderer("FarHills");
    scenery->farFields = renderer("FarFields");
    scenery->clouds = {renderer("Cloud_0"), renderer("Cloud_1")};
    const auto templateHills = scenery->farHills->sprite;

    BackgroundData row;
    row.sky = "Stage/Themes/NightSky";
    row.farFields = "Stage/Themes/NightTown";
    row.cloudColor = "#B9BFE6";
    scenery->ShowTheme(row);

    EXPECT_EQ(scenery->sky->sprite, engine::Resources::Load<engine::Sprite>("Stage/Themes/NightSky"));
    EXPECT_EQ(scenery->farFields->sprite, engine::Resources::Load<engine::Sprite>("Stage/Themes/NightTown"));
    EXPECT_EQ(scenery->farHills->sprite, templateHills) << "no farHills in the row: the template's stay";
    for (auto& cloud : scenery->clouds) EXPECT_EQ(cloud->color, BackgroundData::StringToColor("#B9BFE6"));
}

}  // namespace
