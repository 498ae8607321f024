// Camera conversions between world, viewport and screen points, and which camera is main.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

// The default viewport, in fractions of the screen, covers all of it.
Camera* MakeCamera(const char* name, Vector3 position, float size, Rect viewport = {0, 0, 1, 1}) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = size;
    cam->rect = viewport;
    return cam;
}

// The tolerance is absolute, so the same 0.001 applies to pixels, world units and viewport
// fractions.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST(CameraConversions, KnownPointsOnTheReferenceScreen) {
    RenderWorld w(750, 1334);
    // Size 9.6 on 750x1334: 19.2 units tall, 10.79 wide; 69.48 pixels per unit.
    Camera* cam = MakeCamera("Cam", {1, 2, -10}, 9.6f);
    const float ppu = 1334 / 19.2f;
    // In screen and viewport points z is the distance in front of the camera: with the camera at z
    // -10, world z 0 gives 10 and world z 5 gives 15.
    struct Case {
        const char* what;
        Vector3 world, screen, viewport;
    } cases[] = {
        {"centre", {1, 2, 0}, {375, 667, 10}, {0.5f, 0.5f, 10}},
        {"top edge", {1, 11.6f, 0}, {375, 1334, 10}, {0.5f, 1, 10}},
        {"bottom-left corner", {1 - 375 / ppu, 2 - 9.6f, 0}, {0, 0, 10}, {0, 0, 10}},
        {"one unit right and up",
         {2, 3, 5},
         {375 + ppu, 667 + ppu, 15},
         {0.5f + ppu / 750, 0.5f + 1 / 19.2f, 15}},
    };
    // Each case runs in both directions. The way back needs the z of the screen or viewport point,
    // since that depth alone restores the world z.
    for (const Case& c : cases) {
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, std::string(c.what) + ": world to screen");
        ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport,
                   std::string(c.what) + ": world to viewport");
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, std::string(c.what) + ": screen to world");
        ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world,
                   std::string(c.what) + ": viewport to world");
        ExpectNear(cam->ScreenToViewportPoint(c.screen), c.viewport,
                   std::string(c.what) + ": screen to viewport");
    }
    EXPECT_NEAR(cam->aspect(), 750.0f / 1334.0f, 1e-6f);
}

TEST(CameraConversions, ViewportRectAndRotationAreHonoured) {
    RenderWorld w(400, 400);
    // The right half of the screen: 200x400 pixels showing 2 units tall, 1 wide.
    Camera* half = MakeCamera("Half", {0, 0, -10}, 1, {0.5f, 0, 0.5f, 1});
    // 400 pixels for 2 units make 200 pixels per unit, and the viewport's centre is x 200 + 200 /
    // 2 = 300. The corner half a unit right and one up is then 300 + 100 and 200 + 200.
    ExpectNear(half->WorldToScreenPoint({0, 0, 0}), {300, 200, 10}, "centre of the right half");
    ExpectNear(half->WorldToScreenPoint({0.5f, 1, 0}), {400, 400, 10}, "top-right corner");
    // Depth 0 is the camera's own plane, hence world z -10 here.
    ExpectNear(half->ScreenToWorldPoint({200, 0, 0}), {-0.5f, -1, -10}, "bottom-left of the viewport");
    // A camera turned 90 degrees anticlockwise: world +x appears below the centre.
    Camera* turned = MakeCamera("Turned", {0, 0, -10}, 2);
    // After this turn the camera's right is world +y and its up is world -x. Size 2 on 400 pixels
    // gives 100 pixels per unit, so world (1, 0) lands 100 below the centre, at (200, 100).
    turned->transform()->SetEulerAngles({0, 0, 90});
    Vector3 s = turned->WorldToScreenPoint({1, 0, 0});
    EXPECT_NEAR(s.x, 200, 1e-2f);
    EXPECT_NEAR(s.y, 100, 1e-2f);
    ExpectNear(turned->ScreenToWorldPoint(s), {1, 0, 0}, "round trip through a turned camera");
    // The draw transform agrees with the point conversion.
    Vector2 m = turned->WorldToScreenMatrix().Apply({0.3f, -0.7f});
    // The point is off both axes, so a swapped axis or sign would show: x is 200 - 0.7 x 100 = 130
    // and y is 200 - 0.3 x 100 = 170.
    Vector3 p = turned->WorldToScreenPoint({0.3f, -0.7f, 0});
    EXPECT_NEAR(m.x, p.x, 1e-3f);
    EXPECT_NEAR(m.y, p.y, 1e-3f);
}

TEST(CameraMain, TaggedCameraWinsElseTheFirstEnabled) {
    RenderWorld w(100, 100);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = MakeCamera("A", {}, 1);
    Camera* b = MakeCamera("B", {}, 1);
    EXPECT_EQ(Camera::main(), a);
    // The tag outranks creation order: B was made second and still takes over from A.
    b->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), b);
    // A disabled camera is passed over even with the tag, so the choice falls back to untagged A.
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), a);
    // Deactivating the object rules its camera out as well, and with B still disabled none is
    // left.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine::test
