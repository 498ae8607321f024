/*
 * Sets screen sizes and device readings by hand and checks what is derived from them: narrow
 * screens and safe areas, rotation locks, the orientation in use, camera viewports, canvas
 * matching and panel anchors. ScreenExtensions answers from the static Screen at once, while
 * DeviceOrientationChecker and SafeArea apply a size when the world steps. Tests of those two
 * therefore set the size, step, and then read. Viewport and anchor insets are fractions of a
 * screen 812 points long, so the expected values are written over 812.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "platform/DeviceOrientationChecker.h"
#include "platform/SafeArea.h"
#include "platform/ScreenExtensions.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::DeviceOrientation;
using engine::GameObject;
using engine::Screen;
using engine::ScreenOrientation;

struct ScreenWorld : engine::test::TestWorld {
    // Drawing would set the screen to the render device's size; these tests set it themselves.
    ScreenWorld() { world.System<engine::RenderSystem>().enabled = false; }
    // Screen is static and shared by the whole run. A destructor restores it even when a failed
    // ASSERT leaves the test early.
    ~ScreenWorld() {
        Screen::SetSize(750, 1334);
        Screen::SetDeviceOrientationOverride(std::nullopt);
        Screen::SetOrientation(ScreenOrientation::AutoRotation);
        Screen::SetAutorotation({});
    }
};

// Allows 0.0001 on each part, because fractions such as 34/812 have no exact float value. The text
// in what tells which case failed.
void ExpectRect(const engine::Rect& actual, const engine::Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-4f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-4f) << what;
}

TEST(ScreenExtensions, NarrowScreensAndTheirSafeArea) {
    struct Case {
        int width, height;
        bool narrow, hasSafeArea;
        int top, bottom;
    };
    // The long side over the short one decides, so turning the screen keeps both answers. 1334/750
    // is 1.7787 and not narrow, while 1700/900 is 1.8889 and narrow, so the limit lies between
    // them. A safe area needs a longer shape still: 1.8889 has none and 2.1667 has one.
    const Case cases[] = {
        {1080, 1920, false, false, 0, 0},  // 1.7778
        {750, 1334, false, false, 0, 0},
        {1080, 2340, true, true, 68, 52},  // 2.1667: a notched phone's 44 and 34 points of 812
        {2340, 1080, true, true, 0, 0},    // landscape: the insets are at the sides
        {900, 1700, true, false, 0, 0},    // narrow, but not a notched phone's shape
    };
    for (const Case& c : cases) {
        // A fresh world for each case restores the screen before the next size is set.
        ScreenWorld w;
        Screen::SetSize(c.width, c.height);
        std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(ScreenExtensions::IsNarrowScreen(), c.narrow) << what;
        EXPECT_EQ(ScreenExtensions::HasSafeArea(), c.hasSafeArea) << what;
        EXPECT_EQ(ScreenExtensions::GetSafeAreaTop(), c.top) << what;
        EXPECT_EQ(ScreenExtensions::GetSafeAreaBottom(), c.bottom) << what;
    }
}

TEST(ScreenExtensions, KnowsTheTallPhonesInEitherOrientation) {
    struct Case {
        int width, height;
        bool known;
    };
    // Sizes are matched as pairs, not by shape. 2340/1080 is 2.1667, very near the 2.1653 of
    // 2436/1125, yet it is not known; and 1125 by 2688 joins the width of one known phone to the
    // height of another.
    for (const Case& c : {Case{1125, 2436, true}, Case{2436, 1125, true}, Case{828, 1792, true},
                          Case{1242, 2688, true}, Case{1080, 2340, false}, Case{1125, 2688, false}}) {
        ScreenWorld w;
        Screen::SetSize(c.width, c.height);
        EXPECT_EQ(ScreenExtensions::IsiPhoneX(), c.known) << c.width << "x" << c.height;
    }
}

TEST(ScreenExtensions, RotationLocksTurnTheScreenAndHandBackToAutomaticRotation) {
    ScreenWorld w;
    // SafeArea merely serves as the component passed to the rotation calls; its own work is not
    // tested here.
    auto* host = GameObject::Create("Host")->AddComponent<SafeArea>();
    Screen::SetSize(1080, 1920);
    ScreenExtensions::ChangeScreenRotateState(host, ScreenRotateState::LandscapeOnly);
    // The first two flags are the portrait rotations and the last two the landscape ones.
    EXPECT_EQ(Screen::autorotation(), (engine::AllowedRotations{false, false, true, true}));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    // The turn is temporary: after two steps the orientation is automatic again. The size is still
    // 1080 by 1920, so it reads as Portrait although landscape was asked for.
    w.Step(2);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait)
        << "automatic again: the screen's own shape";

    Screen::SetSize(1920, 1080);
    ScreenExtensions::ChangeScreenRotateState(host, ScreenRotateState::LandscapeOnly);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft) << "already landscape: not turned";
    // No step has passed since the landscape lock, and the later call still decides both the flags
    // and the orientation.
    ScreenExtensions::ChangeScreenRotateState(host, ScreenRotateState::PortraitOnly);
    EXPECT_EQ(Screen::autorotation(), (engine::AllowedRotations{true, true, false, false}));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    ScreenExtensions::ChangeScreenRotateState(host, ScreenRotateState::Free);
    EXPECT_EQ(Screen::autorotation(), engine::AllowedRotations{});
}

TEST(ScreenExtensions, SimpleOrientation) {
    ScreenWorld w;
    Screen::SetSize(1080, 1920);
    using S = SimpleDeviceOrientation;
    EXPECT_EQ(
        ScreenExtensions::DeviceOrientationToSimpleDeviceOrientation(DeviceOrientation::PortraitUpsideDown),
        S::Portrait);
    EXPECT_EQ(ScreenExtensions::DeviceOrientationToSimpleDeviceOrientation(DeviceOrientation::LandscapeRight),
              S::Landscape);
    // A device lying flat is neither upright nor sideways, so the screen's shape decides: Portrait
    // at 1080 by 1920, and Landscape at 1920 by 1080 below.
    EXPECT_EQ(ScreenExtensions::DeviceOrientationToSimpleDeviceOrientation(DeviceOrientation::FaceUp),
              S::Portrait);
    Screen::SetSize(1920, 1080);
    EXPECT_EQ(ScreenExtensions::DeviceOrientationToSimpleDeviceOrientation(DeviceOrientation::FaceDown),
              S::Landscape);
}

TEST(DeviceOrientationChecker, TheOrientationFromTheReadingAndTheScreensShape) {
    using D = DeviceOrientation;
    // The field current is the orientation held before the reading arrives, and tall chooses a
    // 1080 by 1920 screen over a 1920 by 1080 one.
    struct Case {
        D reading;
        bool tall;
        D current;
        bool sizeChanged;
        D expected;
    };
    // A reading that disagrees with the screen's shape loses to it: Portrait on a wide screen
    // gives LandscapeLeft, and LandscapeRight on a tall one gives Portrait. When they agree, the
    // exact variant is kept, such as PortraitUpsideDown. A flat reading keeps the current value,
    // even one that does not fit the shape, until the size changes. With nothing known at all, the
    // shape decides.
    const Case cases[] = {
        {D::Portrait, true, D::Unknown, false, D::Portrait},
        {D::Portrait, false, D::Unknown, false, D::LandscapeLeft},
        {D::LandscapeLeft, true, D::Unknown, false, D::Portrait},
        {D::PortraitUpsideDown, true, D::Portrait, false, D::PortraitUpsideDown},
        {D::PortraitUpsideDown, false, D::Portrait, false, D::LandscapeLeft},
        {D::LandscapeRight, false, D::Portrait, false, D::LandscapeRight},
        {D::LandscapeRight, true, D::Portrait, false, D::Portrait},
        {D::FaceUp, false, D::PortraitUpsideDown, false, D::PortraitUpsideDown},  // kept
        {D::FaceDown, false, D::Portrait, true, D::LandscapeLeft},                // the size changed
        {D::Unknown, true, D::Unknown, false, D::Portrait},
    };
    for (const Case& c : cases) {
        int w = c.tall ? 1080 : 1920, h = c.tall ? 1920 : 1080;
        EXPECT_EQ(DeviceOrientationChecker::Orientation(c.reading, w, h, c.current, c.sizeChanged),
                  c.expected)
            << static_cast<int>(c.reading) << (c.tall ? " tall" : " wide");
    }
}

TEST(DeviceOrientationChecker, NarrowScreensInsetTheCamerasAndEveryChangeRaisesTheEvents) {
    ScreenWorld w;
    Screen::SetSize(1080, 2340);
    GameObject* go = GameObject::Create("Checker");
    // The object sleeps until the arrays and listeners are set, so the first orientation it finds
    // is applied to the camera and heard by the listeners.
    go->SetActive(false);
    auto* checker = go->AddComponent<DeviceOrientationChecker>();
    auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    auto* first = GameObject::Create("CanvasA")->AddComponent<engine::CanvasScaler>();
    auto* second = GameObject::Create("CanvasB")->AddComponent<engine::CanvasScaler>();
    checker->cameraArray = {camera};
    checker->canvasScalerArray = {first, second};
    // Entries pair up with canvasScalerArray by index. The -1 asks for a match computed from the
    // screen, while 0.5 is handed to the second scaler as it stands.
    checker->autoMatchArray = {-1, 0.5f};
    std::vector<std::string> events;
    checker->OnChangeDeviceOrientation().AddListener(
        [&](DeviceOrientation o) { events.push_back("change " + std::to_string(static_cast<int>(o))); });
    checker->OnChangeToDeviceOrientationPortrait().AddListener(
        [&](DeviceOrientation) { events.push_back("portrait"); });
    checker->OnChangeToDeviceOrientationLandscape().AddListener(
        [&](DeviceOrientation) { events.push_back("landscape"); });
    go->SetActive(true);
    w.Step();
    EXPECT_FLOAT_EQ(first->matchWidthOrHeight, 0.8214286f);
    EXPECT_FLOAT_EQ(second->matchWidthOrHeight, 0.5f);
    EXPECT_EQ(checker->DeviceOrientation(), DeviceOrientation::Portrait);
    // Viewport y is measured from the bottom, so it starts above the lower inset at 34/812, or
    // 0.0419. Taking 34 and 44 from 812 leaves a height of 734/812, or 0.9039.
    EXPECT_NEAR(camera->rect.y, 0.0419f, 1e-4f);
    EXPECT_NEAR(camera->rect.height, 0.9039f, 1e-4f);
    ExpectRect(camera->rect, {0, 34.0f / 812, 1, 734.0f / 812}, "portrait");
    // The general event comes before the one for the new orientation. Its number is the enum
    // value, 1 for Portrait.
    EXPECT_EQ(events, (std::vector<std::string>{"change 1", "portrait"}));

    w.Step(3);
    EXPECT_EQ(events.size(), 2u) << "nothing changed";
    Screen::SetSize(2340, 1080);
    w.Step();
    // In landscape the insets move to the sides: 64 on the left and 812 - 64 - 684 = 64 on the
    // right, with the full height kept.
    ExpectRect(camera->rect, {64.0f / 812, 0, 684.0f / 812, 1}, "landscape");
    EXPECT_EQ(events, (std::vector<std::string>{"change 1", "portrait", "change 3", "landscape"}));
}

TEST(DeviceOrientationChecker, OtherScreensKeepTheirViewports) {
    ScreenWorld w;
    // A ratio of 1.7778 is not narrow, so the camera is left alone. The events do not depend on
    // that, and portrait is still raised once.
    Screen::SetSize(1080, 1920);
    auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    GameObject* go = GameObject::Create("Checker");
    go->SetActive(false);
    auto* checker = go->AddComponent<DeviceOrientationChecker>();
    checker->cameraArray = {camera};
    int portraits = 0;
    checker->OnChangeToDeviceOrientationPortrait().AddListener([&](DeviceOrientation) { ++portraits; });
    go->SetActive(true);
    w.Step();
    ExpectRect(camera->rect, {0, 0, 1, 1}, "not narrow");
    EXPECT_EQ(portraits, 1);
}

TEST(SafeArea, ThePanelSpansTheSafeArea) {
    ScreenWorld w;
    Screen::SetSize(1080, 2340);
    GameObject* go = GameObject::Create("Panel");
    auto* panel = go->AddComponent<engine::RectTransform>();
    go->AddComponent<SafeArea>();
    w.Step();
    EXPECT_NEAR(panel->anchorMin().x, 0, 1e-5f);
    // Anchors are fractions measured from the bottom: the lower edge sits above the 34-point
    // inset, and the upper edge at 812 - 44 = 768, below the top one.
    EXPECT_NEAR(panel->anchorMin().y, 34.0f / 812, 1e-5f);
    EXPECT_NEAR(panel->anchorMax().x, 1, 1e-5f);
    EXPECT_NEAR(panel->anchorMax().y, 768.0f / 812, 1e-5f);
}

}  // namespace
