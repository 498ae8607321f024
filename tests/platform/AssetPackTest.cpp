/*
 * Runs asset pack loading inside a temporary world: a manager object exists from the start, and
 * loaders carry lists that pair an asset name with the objects that receive it. The first two
 * tests build targets, wake a loader and read the targets straight away. The third asks the
 * manager for a pack by name. No frame is stepped anywhere, so the loading has to finish inside
 * the call that starts it.
 */
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/AssetBundleLoader.h"
#include "platform/AssetBundleManager.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;

struct PackWorld : engine::test::TestWorld {
    PackWorld() { GameObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>(); }

    // A loader set up as content sets it: fields first, then the object wakes.
    AssetBundleLoader* Loader(std::vector<AssetBundleInfo> infos) {
        GameObject* go = GameObject::Create("Loader");
        // Adding the component to an active object would start it with an empty assetBundleInfos,
        // so the object sleeps until the list is in place.
        go->SetActive(false);
        auto* loader = go->AddComponent<AssetBundleLoader>();
        loader->assetBundleInfos = std::move(infos);
        go->SetActive(true);
        return loader;
    }
    engine::Image* Image(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        auto* image = go->AddComponent<engine::Image>();
        // Gives the target a sprite of its own, so a null afterwards means the loader cleared it,
        // and the pack's sprite means the loader replaced it.
        image->sprite = engine::Sprite::Create(engine::Texture::Solid(2, 2, {}), {0, 0, 2, 2}, {0, 0}, 100);
        return image;
    }
    engine::SpriteRenderer* Renderer(const char* name) {
        auto* renderer = GameObject::Create(name)->AddComponent<engine::SpriteRenderer>();
        renderer->sprite =
            engine::Sprite::Create(engine::Texture::Solid(2, 2, {}), {0, 0, 2, 2}, {0, 0}, 100);
        return renderer;
    }
};

TEST(AssetBundleLoader, PutsThePacksSpriteIntoItsTargetsOrNoneWhenMissing) {
    PackWorld w;
    engine::Image* image = w.Image("Title");
    engine::SpriteRenderer* renderer = w.Renderer("Far");
    engine::Image* other = w.Image("Other");
    AssetBundleInfo info;
    info.assetBundlePath = "TestPack";
    // Both Leaf entries name the same sprite but reach it through different components. The
    // Missing entry also lists a null target, which the loader has to get past.
    info.loadPacks = {{"Leaf", {image->gameObject()}, TargetAssetType::Image},
                      {"Leaf", {renderer->gameObject()}, TargetAssetType::SpriteRenderer},
                      {"Missing", {other->gameObject(), nullptr}, TargetAssetType::Image}};
    w.Loader({info});
    // Checked first, because the comparison below would also pass if the target and the lookup
    // were both null.
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite, engine::Resources::Load<engine::Sprite>("AssetBundle/TestPack/Leaf"));
    EXPECT_EQ(renderer->sprite, image->sprite);
    EXPECT_EQ(other->sprite, nullptr) << "a missing sprite clears the targets'";
    EXPECT_TRUE(w.Logged(engine::LogLevel::Error,
                         "asset pack \"TestPack\" has no sprite \"Missing\" (AssetBundle/TestPack/Missing)"));
}

TEST(AssetBundleLoader, EachParentPackGetsACopyOfTheTemplate) {
    PackWorld w;
    GameObject* left = GameObject::Create("Left");
    GameObject* right = GameObject::Create("Right");
    std::vector<engine::Transform*> called;
    AssetBundleInfo info;
    info.assetBundlePath = "TestPack";
    // Leaves no sprite entries, so this test covers templates alone.
    info.loadPacks.clear();
    AssetBundleTemplatePack pack{
        "Marker",
        {AssetBundleParentPack{left->transform(), {}}, AssetBundleParentPack{right->transform(), {}}}};
    // The listeners go on before pack is copied into info and info into the loader's list, so they
    // have to survive both copies.
    for (auto& parent : pack.parentPack)
        parent.callback.AddListener([&](engine::Transform* t) { called.push_back(t); });
    info.templatePacks = {pack,
                          AssetBundleTemplatePack{"Nowhere", {AssetBundleParentPack{left->transform(), {}}}}};
    w.Loader({info});
    // Left is also the parent named for the Nowhere template, so a count of 1 shows that the
    // failed entry added no child.
    ASSERT_EQ(left->transform()->childCount(), 1);
    ASSERT_EQ(right->transform()->childCount(), 1);
    engine::Transform* leftCopy = left->transform()->GetChild(0);
    EXPECT_EQ(leftCopy->gameObject()->name(), "Marker");
    EXPECT_EQ(right->transform()->GetChild(0)->gameObject()->name(), "Marker");
    // The callbacks get the new copy's transform, not the parent's, in the order of parentPack:
    // left, then right.
    EXPECT_EQ(called, (std::vector<engine::Transform*>{leftCopy, right->transform()->GetChild(0)}));
    EXPECT_TRUE(
        w.Logged(engine::LogLevel::Error,
                 "asset pack \"TestPack\" has no template \"Nowhere\" (AssetBundle/TestPack/Nowhere)"));
}

TEST(AssetBundleManager, HandsOutTheLoaderOfTheNamedPackAtOnce) {
    PackWorld w;
    std::string seen;
    AssetBundleManager::Instance()->LoadAsset("TestPack", [&](AssetLoader& loader) {
        seen = loader.assetBundleName;
        EXPECT_NE(loader.LoadAsset<engine::Prefab>("Marker"), nullptr);
        // The type counts as well as the name: Marker is found as a prefab, so asking for a sprite
        // of that name gives null.
        EXPECT_EQ(loader.LoadAsset<engine::Sprite>("Marker"), nullptr);
    });
    EXPECT_EQ(seen, "TestPack");
}

}  // namespace
