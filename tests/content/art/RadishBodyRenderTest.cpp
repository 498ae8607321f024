// The radish bodies on screen: what is drawn matches the outline the climber follows, the
// mirrored copy completes the right half, and a stacked radish is written as PNG to look at.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

const Color kSky = Color::FromBytes(0x8F, 0xD3, 0xFF);

// The game's view: 19.2 units tall, 10.8 wide, at 40 pixels per unit.
struct RadishView : RenderWorld {
    Camera* camera;
    explicit RadishView(float size = 9.6f, int width = 432, int height = 768) : RenderWorld(width, height) {
        auto* go = GameObject::Create("Camera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->orthographicSize = size;
        camera->backgroundColor = kSky;
    }
    // One body: the sprite on the left and its mirror image on the right, as the body template does.
    void AddBody(const std::string& name, float y) {
        auto sprite = Resources::Load<Sprite>("Radish/" + name);
        ASSERT_TRUE(sprite) << name;
        for (float side : {1.0f, -1.0f}) {
            auto* go = GameObject::Create(name + (side > 0 ? " left" : " right"));
            go->transform()->SetPosition({0, y, 0});
            go->transform()->SetLocalScale({side, 1, 1});
            go->AddComponent<SpriteRenderer>()->sprite = sprite;
        }
    }
    Color At(float x, float y) const {
        Vector3 p = camera->WorldToScreenPoint({x, y, 0});
        return device->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

float EdgeX(const Sprite& s, float y) {
    const auto& o = s.outlines()[0];
    for (size_t i = 1; i < o.size(); ++i)
        if (o[i - 1].x < -1 && o[i].x < -1 && o[i - 1].y <= y && y <= o[i].y)
            return o[i - 1].x + (o[i].x - o[i - 1].x) * (y - o[i - 1].y) / (o[i].y - o[i - 1].y);
    ADD_FAILURE() << "no edge at height " << y;
    return 0;
}

TEST(RadishBodyArt, TheDrawnBodyEndsAtItsOutlineOnBothSides) {
    for (const char* name : {"White_1", "ChangeGreen_2", "Green_2"}) {
        SCOPED_TRACE(name);
        RadishView v;
        v.AddBody(name, 0);
        v.render().DrawFrame();
        auto sprite = Resources::Load<Sprite>(std::string("Radish/") + name);
        for (float y : {-8.0f, -3.1f, 1.1f, 4.7f, 7.2f}) {  // clear of the hairs
            float x = EdgeX(*sprite, y);
            for (float side : {1.0f, -1.0f}) {
                // A few pixels outside is sky, inside is radish.
                EXPECT_TRUE(Near(v.At(side * (x - 0.12f), y), kSky, 0.02f))
                    << "outside at " << side * x << ", " << y;
                EXPECT_FALSE(Near(v.At(side * (x + 0.12f), y), kSky, 0.1f))
                    << "inside at " << side * x << ", " << y;
            }
        }
    }
}

TEST(RadishBodyArt, AStackedRadishIsWrittenForALook) {
    // Five bodies seen whole, the way the stage stacks them, at 10 pixels per unit.
    RadishView whole(48, 540, 960);
    const char* stack[] = {"Begin_1", "White_1", "ChangeGreen_2", "Green_1", "ChangeEnd_0"};
    for (int i = 0; i < 5; ++i) whole.AddBody(stack[i], -38.4f + 19.2f * i);
    whole.render().DrawFrame();
    whole.device->SavePng("RadishStack.png");
    // The join of two bodies at the game's scale, where a seam would show.
    RadishView join;
    join.AddBody("White_2", -9.6f);
    join.AddBody("ChangeGreen_1", 9.6f);
    join.render().DrawFrame();
    join.device->SavePng("RadishJoin.png");
    // No sky shows through the middle of the radish at the join.
    for (float x : {-2.0f, -0.5f, 0.0f, 0.5f, 2.0f})
        EXPECT_FALSE(Near(join.At(x, 0), kSky, 0.1f)) << "gap at x " << x;
}

}  // namespace
}  // namespace engine::test
