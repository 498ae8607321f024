/*
 * Checks how CameraPivot arrives at its camera's orthographic size: a base size times a factor for
 * narrow screens times a factor that animations drive. The tests set the screen size before they
 * build the pivot, because the size is already applied on creation. A later ChangeSize reaches the
 * camera only when the frame ends.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/climb/CameraPivot.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Screen;
using engine::test::TestWorld;

// The screen size is global, so the destructor puts 750 by 1334 back for whatever test runs next.
struct ScreenSize {
    ScreenSize(int w, int h) { Screen::SetSize(w, h); }
    ~ScreenSize() { Screen::SetSize(750, 1334); }
};

// A pivot with its camera, woken with the fields in place as content does.
CameraPivot* MakePivot(float sceneNarrowMagnification) {
    GameObject* go = GameObject::Create("CameraPivot");
    go->SetActive(false);
    auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->transform()->SetParent(go->transform());
    auto* pivot = go->AddComponent<CameraPivot>();
    pivot->mainCamera = camera;
    pivot->narrowSizeMagnification = sceneNarrowMagnification;
    go->SetActive(true);
    return pivot;
}

TEST(CameraPivot, TallScreensZoomOutByTheirAspectOthersKeepTheSceneFactor) {
    // 1920 / 1080 is 1.7778, just under the reference 1334 / 750 of 1.7787, so the scene's 1.1
    // stays. At 1080x2340 the ratio of the two aspects replaces the 1.1 and is not multiplied by
    // it.
    struct Case {
        int width, height;
        float expectedMagnification;
    } cases[] = {
        {1080, 1920, 1.1f},        // 16:9 is not narrow: the scene's own factor stays
        {750, 1334, 1.1f},         // the reference screen
        {1080, 2340, 1.2181409f},  // 19.5:9: 2.1666667 / 1.7786666
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        TestWorld w;
        ScreenSize screen(c.width, c.height);
        CameraPivot* pivot = MakePivot(1.1f);
        EXPECT_NEAR(pivot->NarrowSizeMagnification(), c.expectedMagnification, 1e-5f);
        EXPECT_NEAR(pivot->mainCamera->orthographicSize, 9.6f * c.expectedMagnification, 1e-4f)
            << "the size is applied as soon as the pivot is created";
    }
}

TEST(CameraPivot, EveryFrameEndsWithTheSizeTimesBothFactors) {
    TestWorld w;
    ScreenSize screen(1080, 2340);
    CameraPivot* pivot = MakePivot(1);
    pivot->sizeMagnification = 1.5f;  // as a camera animation drives it
    pivot->ChangeSize(8);
    EXPECT_NEAR(pivot->mainCamera->orthographicSize, 9.6f * 1.2181409f, 1e-4f)
        << "not before the frame's end";
    w.Step();
    // 8 * 1.2181 * 1.5 is about 14.62: the new size replaces the 9.6, and the narrow factor still
    // applies.
    EXPECT_NEAR(pivot->mainCamera->orthographicSize, 8 * 1.2181409f * 1.5f, 1e-4f);
    pivot->ChangeBackgroundColor(engine::Color{0.5f, 0.25f, 1, 1});
    EXPECT_EQ(pivot->mainCamera->backgroundColor, (engine::Color{0.5f, 0.25f, 1, 1}));
}

}  // namespace
