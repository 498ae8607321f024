// Line and mesh renderers put their colour where their geometry is, and nowhere else.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

// 100x100 pixels over 2x2 units: 50 pixels per unit, the origin at (50, 50).
struct ShapesWorld : RenderWorld {
    ShapesWorld() : RenderWorld(100, 100) {
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->transform()->SetPosition({0, 0, -10});
        cam->orthographicSize = 1;
        cam->backgroundColor = Color::Black();
    }
};

TEST(LineRendering, LocalSpaceFollowsTheObjectAndWidthsApply) {
    ShapesWorld w;
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->positions = {{-0.5f, 0, 0}, {0.5f, 0, 0}};
    line->startWidth = line->endWidth = 0.2f;
    line->startColor = line->endColor = Color{1, 1, 0, 1};
    line->useWorldSpace = false;
    line->transform()->SetPosition({0, 0.5f, 0});
    w.render().DrawFrame();
    EXPECT_TRUE(Near(w.device->ReadPixel(50, 75), Color{1, 1, 0, 1})) << Text(w.device->ReadPixel(50, 75));
    EXPECT_TRUE(Near(w.device->ReadPixel(50, 50), Color::Black()));  // where it would be in world space
    EXPECT_TRUE(Near(w.device->ReadPixel(50, 82), Color::Black()));  // beyond half the width
    EXPECT_TRUE(Near(w.device->ReadPixel(80, 75), Color::Black()));  // beyond the end
}

TEST(MeshRendering, VerticesCanChangeEveryFrame) {
    ShapesWorld w;
    auto* mr = GameObject::Create("Mesh")->AddComponent<MeshRenderer>();
    mr->mesh.vertices = {{-1, -1, 0}, {0, -1, 0}, {0, 0, 0}, {-1, 0, 0}};
    mr->mesh.triangles = {0, 1, 2, 0, 2, 3};
    mr->mesh.colors.assign(4, Color{0, 0, 1, 1});
    w.render().DrawFrame();
    EXPECT_TRUE(Near(w.device->ReadPixel(25, 25), Color{0, 0, 1, 1}));
    EXPECT_TRUE(Near(w.device->ReadPixel(75, 75), Color::Black()));
    for (auto& v : mr->mesh.vertices) v = v + Vector3{1, 1, 0};
    w.render().DrawFrame();
    EXPECT_TRUE(Near(w.device->ReadPixel(25, 25), Color::Black()));
    EXPECT_TRUE(Near(w.device->ReadPixel(75, 75), Color{0, 0, 1, 1}));
    // A triangle naming a missing vertex is refused with a warning, not drawn.
    mr->mesh.triangles.push_back(9);
    w.render().DrawFrame();
    EXPECT_TRUE(Near(w.device->ReadPixel(75, 75), Color::Black()));
    EXPECT_TRUE(w.LoggedContaining("MeshRenderer on Mesh"));
}

}  // namespace
}  // namespace engine::test
