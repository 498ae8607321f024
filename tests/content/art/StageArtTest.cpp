// The stage's backdrop and the parts of its blocks: every sprite loads with an outline inside
// its art, the surface tiles join without a seam, and two views of a stage plus a sheet of the
// parts are written as PNG to look at; one coin picture serves the radish and every screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

const Color kSky = Color::FromBytes(0x8F, 0xD3, 0xFF);

std::shared_ptr<Sprite> Art(const std::string& path) {
    auto sprite = Resources::Load<Sprite>(path);
    if (!sprite) ADD_FAILURE() << "no sprite " << path;
    return sprite;
}

TEST(StageArt, EverySpriteLoadsWithItsOutlineInsideTheArt) {
    TestWorld w;
    const std::pair<const char*, size_t> folders[] = {
        {"Stage/Art", 4}, {"Stage/Themes", 5}, {"StageParts", 5}, {"AssetBundle/Clouds", 3}};
    for (const auto& [folder, atLeast] : folders) {
        std::vector<std::string> paths = Resources::ListPaths(typeid(Sprite), folder, false);
        EXPECT_GE(paths.size(), atLeast) << folder;
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            std::shared_ptr<Sprite> s;
            ASSERT_NO_THROW(s = Resources::Load<Sprite>(path));
            ASSERT_TRUE(s);
            EXPECT_GT(s->size().x, 0.2f);
            EXPECT_GT(s->size().y, 0.2f);
            Bounds b = s->bounds();
            for (const auto& poly : s->outlines()) {
                EXPECT_GE(poly.size(), 3u);
                for (Vector2 p : poly) {
                    // A little slack: a shape may reach into the radish past the art's edge.
                    EXPECT_TRUE(b.min().x - 0.11f <= p.x && p.x <= b.max().x + 0.11f && b.min().y <= p.y &&
                                p.y <= b.max().y)
                        << "(" << p.x << ", " << p.y << ") outside the art";
                }
            }
        }
    }
}

TEST(StageArt, SurfaceTilesAreOneUnitLongAndJoinWithoutASeam) {
    TestWorld w;
    for (const char* name : {"StageParts/Honey", "StageParts/SpeedUp", "StageParts/Slip"}) {
        SCOPED_TRACE(name);
        auto s = Art(name);
        if (!s) continue;
        EXPECT_FLOAT_EQ(s->size().x, 1);  // the band's tile length in world units
        const Texture& t = *s->texture();
        for (int y = 0; y < t.height(); ++y)
            EXPECT_TRUE(Near(t.GetPixel(0, y), t.GetPixel(t.width() - 1, y), 0.12f))
                << "row " << y << ": " << Text(t.GetPixel(0, y)) << " against "
                << Text(t.GetPixel(t.width() - 1, y));
    }
}

// A view at the game's scale: 19.2 units tall, 10.8 wide, at 40 pixels per unit.
struct StageView : RenderWorld {
    explicit StageView(float size = 9.6f, int width = 432, int height = 768) : RenderWorld(width, height) {
        auto* go = GameObject::Create("Camera");
        go->transform()->SetPosition({0, 0, -10});
        auto* camera = go->AddComponent<Camera>();
        camera->orthographicSize = size;
        camera->backgroundColor = kSky;
    }
    void Add(const std::string& path, Vector2 at, int order, Vector3 scale = {1, 1, 1}, float turn = 0) {
        auto sprite = Art(path);
        if (!sprite) return;
        auto* go = GameObject::Create(path);
        go->transform()->SetPosition({at.x, at.y, 0});
        go->transform()->SetLocalScale(scale);
        go->transform()->SetEulerAngles({0, 0, turn});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->sortingOrder = order;
    }
    void AddBody(const std::string& name, float y) {
        Add("Radish/" + name, {0, y}, 0);
        Add("Radish/" + name, {0, y}, 0, {-1, 1, 1});
    }
    void Backdrop(float lift) {
        Add("AssetBundle/Clouds/Cloud_0", {-3.2f, 6.8f}, -30);
        Add("AssetBundle/Clouds/Cloud_1", {3.4f, 3.6f}, -30);
        Add("AssetBundle/Clouds/Cloud_2", {-2.0f, -1.2f}, -30);
        Add("Stage/Art/FarHills", {0, -15.6f + lift}, -20);
        Add("Stage/Art/FarFields", {0, -14.4f + lift}, -15);
    }
};

// The climber hangs left of the climbing edge, which lies at x < -1 (sprite coordinates; the
// bodies sit at x = 0). Every cloud, wherever it is in its drift, stays right of that, and leaves
// the 10.8-unit-wide view before it wraps back to its lane's start behind the radish.
TEST(StageArt, TheCloudsDriftBesideTheClimbersPathNeverInIt) {
    TestWorld w;
    const float climberColumnRight = -1;
    const float viewRight = 5.4f;
    nlohmann::json radish = nlohmann::json::parse(
        Resources::ReadFile(std::filesystem::path(RADISH_CONTENT_DIR) / "Stage/Radish.prefab.json"), nullptr,
        true, true);
    // The clouds' pictures come from the radish's asset packs: target object to sprite.
    std::map<std::string, std::string> packed;
    for (const auto& c : radish["components"]) {
        if (c["type"] != "AssetBundleLoader") continue;
        for (const auto& info : c["assetBundleInfos"])
            for (const auto& load : info["loadPacks"])
                for (const auto& target : load["targetObjects"])
                    packed[target["ref"]] = "AssetBundle/" + info["assetBundlePath"].get<std::string>() +
                                            "/" + load["assetName"].get<std::string>();
    }
    int clouds = 0;
    for (const auto& layer : radish["children"]) {
        if (layer["name"] != "Clouds") continue;
        for (const auto& cloud : layer["children"]) {
            SCOPED_TRACE(cloud["name"].get<std::string>());
            std::shared_ptr<Sprite> sprite;
            const nlohmann::json* drift = nullptr;
            for (const auto& c : cloud["components"]) {
                if (c["type"] == "SpriteRenderer")
                    sprite = Art(packed["Clouds/" + cloud["name"].get<std::string>()]);
                if (c["type"] == "DriftingCloud") drift = &c;
            }
            ASSERT_TRUE(sprite);
            ASSERT_TRUE(drift) << "every cloud drifts";
            ++clouds;
            const float minX = (*drift)["minX"], maxX = (*drift)["maxX"], speed = (*drift)["speed"];
            const Bounds b = sprite->bounds();
            EXPECT_GT(speed, 0.05f) << "a cloud that stays put looks like a ride for her";
            EXPECT_GT(minX + b.min().x, climberColumnRight)
                << "at its lane's start it reaches into her column";
            EXPECT_GT(maxX + b.min().x, viewRight) << "it wraps back while still in view";
            const float x = cloud["transform"]["position"][0];
            EXPECT_TRUE(minX <= x && x <= maxX) << "placed outside its lane";
        }
    }
    EXPECT_GE(clouds, 3);
}

TEST(StageArt, ViewsOfAStageAreWrittenForALook) {
    {
        // The start: the bottom body out of the ground, a root, coins, a launcher and its throws.
        StageView v;
        v.Backdrop(0);
        v.Add("Stage/Art/Ground", {0, -8}, -10);
        v.AddBody("Begin_1", 0);
        v.Add("StageParts/Root", {-3.0f, 3.5f}, -1);
        v.Add("StageParts/Coin", {-3.6f, -2.5f}, 5);
        v.Add("StageParts/Coin", {-3.9f, -1.5f}, 5);
        v.Add("StageParts/Launcher", {4.2f, -7.9f}, 5);
        v.Add("StageParts/Tomato", {2.0f, -3.0f}, 5);
        v.Add("StageParts/Stone", {0.2f, -1.0f}, 6);
        v.Add("StageParts/Worm", {-3.2f, 7.0f}, 5, {1, 1, 1}, -90);
        v.render().DrawFrame();
        v.device->SavePng("StageStart.png");
        EXPECT_FALSE(Near(v.device->ReadPixel(5, 10), kSky, 0.05f))
            << "the ground covers the bottom of the view";
    }
    {
        // The goal: the top body with its leaves, the garland at its foot, a switch and a bird.
        StageView v;
        v.Backdrop(-6);
        v.AddBody("Green_2", -10.6f);
        v.AddBody("ChangeEnd_1", 8.6f);
        v.Add("Stage/Art/GoalLine", {0, -1.0f}, 10);
        v.Add("StageParts/Switch", {-3.0f, -5.0f}, 5);
        v.Add("StageParts/Bird_0", {3.5f, 1.5f}, 5);
        v.Add("StageParts/Leaf", {-3.0f, -7.5f}, -1);
        v.render().DrawFrame();
        v.device->SavePng("StageGoal.png");
    }
    {
        // Every part on one sheet, three to a row.
        StageView v(6, 600, 600);
        std::vector<std::string> paths = Resources::ListPaths(typeid(Sprite), "StageParts", false);
        for (size_t i = 0; i < paths.size(); ++i)
            v.Add(paths[i],
                  {-4.0f + 2.7f * static_cast<float>(i % 4), 4.8f - 1.5f * static_cast<float>(i / 4)}, 0);
        v.render().DrawFrame();
        v.device->SavePng("StageParts.png");
    }
}

// The sprite assets a scene or prefab names, anywhere in it.
void SpritesNamed(const Json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        auto sprite = j.find("sprite");
        if (sprite != j.end() && sprite->is_object() && sprite->contains("asset"))
            out.push_back((*sprite)["asset"].get<std::string>());
        for (auto& [key, value] : j.items()) SpritesNamed(value, out);
    } else if (j.is_array()) {
        for (const Json& value : j) SpritesNamed(value, out);
    }
}

TEST(StageArt, OneCoinPictureOnTheRadishInTheWalletAndOnEveryScreen) {
    namespace fs = std::filesystem;
    int coins = 0;
    for (const auto& entry : fs::recursive_directory_iterator(RADISH_CONTENT_DIR)) {
        std::string name = entry.path().filename().string();
        bool art = name.ends_with(".svg") || name.ends_with(".png");
        if (art && name.find("Coin") != std::string::npos) {
            EXPECT_EQ(fs::relative(entry.path(), RADISH_CONTENT_DIR).generic_string(), "StageParts/Coin.svg");
            ++coins;
        }
        if (!name.ends_with(".scene.json") && !name.ends_with(".prefab.json")) continue;
        std::vector<std::string> sprites;
        SpritesNamed(Content::ParseJson(Resources::ReadFile(entry.path().string()), name), sprites);
        for (const std::string& sprite : sprites)
            if (sprite.find("Coin") != std::string::npos) {
                EXPECT_EQ(sprite, "StageParts/Coin") << name;
            }
    }
    EXPECT_EQ(coins, 1);
}

}  // namespace
}  // namespace engine::test
