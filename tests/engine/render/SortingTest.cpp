// Drawing order of world renderers: sorting layer, then order in layer, then z, then hierarchy.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

// Sets up one camera and three named sorting layers, then checks either the order the render
// system reports or the pixel that reaches the screen. Each Add makes one sprite object, and Order
// joins the sorted renderers' names for the camera into one string, so a whole order is compared
// at once. The layer table outlives the world: the constructor configures it and the destructor
// resets it, so one test's layers do not reach the next.
struct SortingWorld : RenderWorld {
    Camera* camera;
    SortingWorld() : RenderWorld(100, 100) {
        SortingLayers::Configure(Json::parse(R"({"sortingLayers": ["Back", "Default", "Front"]})"));
        auto* go = GameObject::Create("Camera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->orthographicSize = 1;
    }
    ~SortingWorld() { SortingLayers::Reset(); }

    SpriteRenderer* Add(const char* name, const char* layer, int order, float z,
                        Color color = Color::White()) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 0, z});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        r->color = color;
        // The middle pivot and x = y = 0 stack all sprites on the same spot, so the centre pixel
        // shows which one was drawn last.
        r->sprite = Sprite::Create(Texture::Solid(4, 4, Color::White()), {0, 0, 400, 400}, {0.5f, 0.5f});
        return r;
    }

    std::string Order() {
        std::string out;
        for (Renderer* r : render().SortedRenderersFor(*camera))
            out += (out.empty() ? "" : " ") + r->gameObject()->name();
        return out;
    }
};

TEST(Sorting, LayerThenOrderThenFartherZThenHierarchy) {
    SortingWorld w;
    w.Add("front", "Front", -5, 0);
    w.Add("back", "Back", 100, -3);
    w.Add("near", "Default", 1, -1);
    w.Add("far", "Default", 1, 2);
    w.Add("low", "Default", 0, -9);
    w.Add("tieA", "Default", 2, 0);
    w.Add("tieB", "Default", 2, 0);
    w.Add("unknownLayer", "NoSuchLayer", 3, 0);  // counts as Default
    // Each key outranks the next: "back" goes first despite order 100, and "low" precedes "far"
    // although z -9 is nearest the camera at -10. Only at equal order 1 does z decide, with 2
    // drawn before -1.
    EXPECT_EQ(w.Order(), "back low far near tieA tieB unknownLayer front");
}

TEST(Sorting, HiddenAndCulledRenderersAreLeftOut) {
    SortingWorld w;
    w.Add("shown", "Default", 0, 0);
    w.Add("disabled", "Default", 0, 0)->SetEnabled(false);
    w.Add("inactive", "Default", 0, 0)->gameObject()->SetActive(false);
    auto* culled = w.Add("culled", "Default", 0, 0);
    culled->gameObject()->SetLayer(8);
    EXPECT_EQ(w.Order(), "shown culled");
    // Clears bit 8 alone, so objects on other layers stay visible. This is the object's layer, not
    // its sorting layer.
    w.camera->cullingMask = ~(1 << 8);
    EXPECT_EQ(w.Order(), "shown");
}

TEST(Sorting, TheLaterRendererCoversTheEarlierOnScreen) {
    SortingWorld w;
    w.Add("red", "Front", 0, 0, Color{1, 0, 0, 1});
    // Green has the higher order and is nearer the camera, so red can only win through its layer.
    w.Add("green", "Default", 10, -5, Color{0, 1, 0, 1});
    w.render().DrawFrame();
    EXPECT_TRUE(Near(w.device->ReadPixel(50, 50), Color{1, 0, 0, 1})) << Text(w.device->ReadPixel(50, 50));
}

}  // namespace
}  // namespace engine::test
