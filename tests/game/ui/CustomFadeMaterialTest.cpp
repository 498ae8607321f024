// The material cross-fade over stepped frames (60 per second): the blend on the way, the
// finishing step (once, also when deactivation cuts the fade short), restarts and jumps.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CustomFadeMaterial.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;

// The tests tell sprites apart by comparing texture pointers, so each sprite needs a texture of
// its own. The colours are not read back.
std::shared_ptr<engine::Sprite> SolidSprite(engine::Color c) {
    return engine::Sprite::Create(engine::Texture::Solid(2, 2, c), {0, 0, 2, 2}, {0.5f, 0.5f});
}

class CustomFadeMaterialTest : public ::testing::Test {
protected:
    // The renderer gets its sprite before the fade component is added, and ChangeImmidiate then
    // puts that picture in place without a blend. Every test of the fixture therefore starts from
    // first, with no cross-fade running.
    CustomFadeMaterialTest() {
        GameObject* go = GameObject::Create("Picture");
        renderer = go->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = first;
        fade = go->AddComponent<CustomFadeMaterial>();
        fade->ChangeImmidiate(first);
    }
    float Lerp() const { return fade->material->GetFloat("_TexLerp"); }
    std::shared_ptr<engine::Texture> Tex(const char* name) const { return fade->material->GetTexture(name); }

    // Members are built in the order of their declaration, so the world exists before the
    // constructor body creates objects in it.
    engine::test::TestWorld w;
    std::shared_ptr<engine::Sprite> first = SolidSprite({1, 0, 0, 1});
    std::shared_ptr<engine::Sprite> second = SolidSprite({0, 1, 0, 1});
    std::shared_ptr<engine::Sprite> third = SolidSprite({0, 0, 1, 1});
    engine::SpriteRenderer* renderer = nullptr;
    CustomFadeMaterial* fade = nullptr;
};

TEST_F(CustomFadeMaterialTest, BlendsTowardTheNewSpriteThenShowsIt) {
    ASSERT_EQ(fade->spriteRenderer.get(), renderer);
    ASSERT_EQ(fade->material, renderer->material) << "the renderer's material is the one blended";
    int calls = 0;
    fade->Change(second, 0.5f, [&] { ++calls; });
    EXPECT_EQ(Tex("_SubTex"), second->texture());
    EXPECT_EQ(Tex("_MainTex"), first->texture());
    // 15 frames at 60 per second are 0.25 s, half of the 0.5 s fade, hence a blend of 0.5.
    w.Step(15);
    EXPECT_NEAR(Lerp(), 0.5f, 0.01f);
    EXPECT_EQ(renderer->sprite, first) << "the renderer switches only at the end";
    // This makes 31 frames, one more than the 30 the fade takes, so a rounding error in the summed
    // frame times cannot leave it unfinished.
    w.Step(16);
    EXPECT_EQ(calls, 1);
    // At the finish the new texture moves to _MainTex and the blend returns to 0. The picture on
    // screen stays the same, and the next Change can start from there.
    EXPECT_EQ(Lerp(), 0);
    EXPECT_EQ(Tex("_MainTex"), second->texture());
    EXPECT_EQ(renderer->sprite, second);
    w.Step(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(CustomFadeMaterialTest, ARestartContinuesFromTheBlendShownAndDropsTheFirstFinish) {
    int firstCalls = 0, secondCalls = 0;
    fade->Change(second, 0.5f, [&] { ++firstCalls; });
    w.Step(15);
    // The value is about 0.5 here. Halfway through the second fade the blend should be 0.5 + 0.5 *
    // 0.5 = 0.75, while a restart from 0 would give 0.5 and fail.
    float from = Lerp();
    fade->Change(third, 0.5f, [&] { ++secondCalls; });
    EXPECT_EQ(Tex("_SubTex"), third->texture());
    w.Step(15);
    EXPECT_NEAR(Lerp(), from + (1 - from) * 0.5f, 0.01f);
    w.Step(16);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(renderer->sprite, third);
    EXPECT_EQ(Tex("_MainTex"), third->texture());
}

TEST_F(CustomFadeMaterialTest, DeactivationFinishesTheCrossFadeAtOnce) {
    int calls = 0;
    fade->Change(second, 1.0f, [&] { ++calls; });
    // Ten of 60 frames, so the fade is cut about a sixth of the way through. No frame is stepped
    // between the deactivation and the checks: the finish has to happen inside SetActive.
    w.Step(10);
    fade->gameObject()->SetActive(false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(renderer->sprite, second);
    EXPECT_EQ(Tex("_MainTex"), second->texture());
    EXPECT_EQ(Lerp(), 0);
    // A second deactivation must not run the finish again. The 70 frames outlast the full second
    // of the fade, so a callback still pending from it would show up too.
    fade->gameObject()->SetActive(true);
    fade->gameObject()->SetActive(false);
    w.Step(70);
    EXPECT_EQ(calls, 1);
}

TEST_F(CustomFadeMaterialTest, AHiddenPictureAndAnImmediateChangeSkipTheBlend) {
    fade->gameObject()->SetActive(false);
    int calls = 0;
    // With the object inactive, Change applies the sprite and calls back before it returns, so no
    // frame is needed before the checks.
    fade->Change(second, 1.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tex("_MainTex"), second->texture());
    EXPECT_EQ(Tex("_SubTex"), second->texture());
    EXPECT_EQ(renderer->sprite, second);

    // An immediate change drops the running cross-fade's finish, even on a later deactivation.
    fade->gameObject()->SetActive(true);
    bool finished = false;
    fade->Change(first, 1.0f, [&] { finished = true; });
    w.Step(10);
    fade->ChangeImmidiate(third);
    EXPECT_EQ(Tex("_MainTex"), third->texture());
    EXPECT_EQ(Tex("_SubTex"), third->texture());
    EXPECT_EQ(renderer->sprite, third);
    fade->gameObject()->SetActive(false);
    // The dropped fade would have ended after 60 frames in all. 70 more go past that, which proves
    // that neither its callback nor its sprite arrives late.
    w.Step(70);
    EXPECT_FALSE(finished);
    EXPECT_EQ(renderer->sprite, third);
}

TEST(CustomFadeMaterial, PicturesSharingAMaterialAssetFadeApart) {
    engine::test::TestWorld w;
    auto shared = std::make_shared<engine::Material>();
    CustomFadeMaterial* fades[2];
    // The loop variable is a reference to the array's pointer, so assigning f fills fades.
    for (CustomFadeMaterial*& f : fades) {
        GameObject* go = GameObject::Create("Picture");
        // The material is set before the fade component is added, so the fade finds the shared
        // asset already on the renderer.
        go->AddComponent<engine::SpriteRenderer>()->material = shared;
        f = go->AddComponent<CustomFadeMaterial>();
    }
    fades[0]->Change(SolidSprite({1, 1, 1, 1}), 0.5f);
    w.Step(15);
    // 15 of 30 frames give a blend near 0.5, and 0.4 leaves room. The zeros below show that the
    // blend is written neither to the shared asset nor to the other picture's material.
    EXPECT_GT(fades[0]->material->GetFloat("_TexLerp"), 0.4f);
    EXPECT_EQ(fades[1]->material->GetFloat("_TexLerp"), 0);
    EXPECT_EQ(shared->GetFloat("_TexLerp"), 0);
}

TEST(CustomFadeMaterial, AUiImageBlendsThroughItsOwnMaterial) {
    engine::test::TestWorld w;
    GameObject* go = GameObject::Create("Portrait");
    go->AddComponent<engine::RectTransform>();
    auto* image = go->AddComponent<engine::Image>();
    auto* fade = go->AddComponent<CustomFadeMaterial>();
    // No material was assigned to the image, so the one found here came with the fade. It has to
    // be the same object as the fade's, or the blend would not reach the image.
    ASSERT_NE(image->material, nullptr);
    EXPECT_EQ(fade->material, image->material);
    EXPECT_EQ(fade->spriteRenderer.get(), nullptr);
    auto sprite = SolidSprite({0, 1, 0, 1});
    bool done = false;
    fade->Change(sprite, 0.25f, [&] { done = true; });
    // 0.25 s is 15 frames; the 16th makes sure of the finish.
    w.Step(16);
    EXPECT_TRUE(done);
    EXPECT_EQ(image->material->GetTexture("_MainTex"), sprite->texture());
}

}  // namespace
