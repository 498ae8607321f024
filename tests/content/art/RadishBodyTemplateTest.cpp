// The body template the stage stacks: both halves show the sprite given to the body, the
// right one mirrored onto the other side of the centre line.
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/climb/RadishBody.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

TEST(RadishBodyTemplate, ChangeSpriteDrawsTheSpriteOnBothHalvesTheRightOneMirrored) {
    TestWorld w;
    auto prefab = Resources::Load<Prefab>("Radish/RadishBody");
    ASSERT_TRUE(prefab);
    GameObject* go = Instantiate(prefab);
    ASSERT_TRUE(go);
    auto* body = go->GetComponent<RadishBody>();
    ASSERT_TRUE(body);
    SpriteRenderer* left = body->leftRenderer.get();
    SpriteRenderer* right = body->rightRenderer.get();
    ASSERT_TRUE(left && right);
    EXPECT_NE(left, right);
    EXPECT_FLOAT_EQ(left->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(right->transform()->localScale().x, -1);
    EXPECT_FLOAT_EQ(left->transform()->localPosition().x, 0);
    EXPECT_FLOAT_EQ(right->transform()->localPosition().x, 0);

    auto green = Resources::Load<Sprite>("Radish/Green_1");
    ASSERT_TRUE(green);
    body->ChangeSprite(green);
    EXPECT_EQ(left->sprite, green);
    EXPECT_EQ(right->sprite, green);
}

}  // namespace
}  // namespace engine::test
