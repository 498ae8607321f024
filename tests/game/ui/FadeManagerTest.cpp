// The full-screen fade over stepped frames (60 per second): its alpha over real time, its
// events and callbacks, the automatic fade-in of a new scene, and a headless frame in which
// the cover lies over the UI.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/CanvasRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScreen.h"
#include "game/ui/FadeManager.h"
#include "game/ui/TextWithCountUpInt.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::test::TestWorld;

// A world whose frames are not drawn (the fade does not need them), with one fade.
struct FadeWorld : TestWorld {
    explicit FadeWorld(bool autoFadeIn = false) {
        world.System<engine::RenderSystem>().enabled = false;
        GameObject* go = GameObject::Create("Fade");
        go->SetActive(false);  // so that isAutoFadeIn is set before Awake
        fade = go->AddComponent<FadeManager>();
        fade->isAutoFadeIn = autoFadeIn;
        go->SetActive(true);
    }
    FadeManager* fade = nullptr;
};

TEST(FadeManager, AutomaticFadeInCoversTwoFramesThenUncoversOverHalfASecondOfRealTime) {
    FadeWorld w(true);
    int ends = 0;
    // The fade began when its object was activated in the constructor, but no frame has run yet,
    // so a listener added now still hears the end.
    w.fade->onFadeInEnd.AddListener([&] { ++ends; });
    EXPECT_TRUE(w.fade->IsFading());
    EXPECT_EQ(w.fade->fadeAlpha, 1);
    w.Step();
    EXPECT_EQ(w.fade->fadeColor.a, 1) << "the first frame is covered";
    w.Step();
    EXPECT_LT(w.fade->fadeColor.a, 1) << "the fade-in begins in the second frame";
    EXPECT_GT(w.fade->fadeColor.a, 0.9f);

    // The fade runs on real time, whatever the time scale.
    engine::Time::SetTimeScale(0);
    // With the frame before, 15 of the 30 frames have run. The alpha falls from 1 to 0.5 although
    // scaled time stands still.
    w.Step(14);  // 15 frames of the fade: a quarter second
    EXPECT_NEAR(w.fade->fadeColor.a, 0.5f, 0.01f);
    EXPECT_EQ(ends, 0);
    // These bring the fade to its 30th frame, where the half second is complete. The ten frames
    // after that check that the end event is not raised again.
    w.Step(15);
    EXPECT_EQ(w.fade->fadeAlpha, 0);
    EXPECT_EQ(w.fade->fadeColor.a, 0);
    EXPECT_FALSE(w.fade->IsFading());
    EXPECT_EQ(ends, 1);
    w.Step(10);
    EXPECT_EQ(ends, 1);
}

TEST(FadeManager, FadeOutCoversInTheGivenColourThenCallsBack) {
    FadeWorld w;
    const Color red{1, 0, 0, 1};
    int callbacks = 0, ends = 0, inEnds = 0;
    w.fade->onFadeOutEnd.AddListener([&] { ++ends; });
    w.fade->onFadeInEnd.AddListener([&] { ++inEnds; });
    w.fade->FadeOut(
        1.0f, [&] { ++callbacks; }, red);
    EXPECT_TRUE(w.fade->IsFading());
    // The frames add up to 6, 30 and 45, which are 0.1, 0.5 and 0.75 s of the one-second fade, and
    // the alpha rises by the same share.
    struct Checkpoint {
        int frames;  // since the previous checkpoint
        float alpha;
    } checkpoints[] = {{6, 0.1f}, {24, 0.5f}, {15, 0.75f}};
    for (const Checkpoint& c : checkpoints) {
        w.Step(c.frames);
        EXPECT_NEAR(w.fade->fadeAlpha, c.alpha, 0.01f);
        EXPECT_EQ(w.fade->fadeColor.a, w.fade->fadeAlpha) << "the drawn alpha follows the fade";
        EXPECT_EQ(callbacks, 0);
    }
    EXPECT_EQ(w.fade->fadeColor.r, 1);
    EXPECT_EQ(w.fade->fadeColor.g, 0);
    // The 61st frame goes one past the 60 of the fade, so rounding cannot hold back the end. The
    // callback and the fade-out event come once each, and the fade-in event stays silent.
    w.Step(16);
    EXPECT_EQ(w.fade->fadeAlpha, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(inEnds, 0);
    EXPECT_FALSE(w.fade->IsFading());

    // Fading back in from the cover, with the colour kept.
    bool back = false;
    // No colour is passed, so the red of the fade-out has to remain.
    w.fade->FadeIn(0.5f, [&] { back = true; });
    w.Step(15);
    EXPECT_NEAR(w.fade->fadeAlpha, 0.5f, 0.01f);
    EXPECT_EQ(w.fade->fadeColor.r, 1);
    w.Step(16);
    EXPECT_TRUE(back);
    EXPECT_EQ(w.fade->fadeAlpha, 0);
    EXPECT_EQ(inEnds, 1);
    EXPECT_EQ(callbacks, 1);
}

TEST(FadeManager, ANewFadeReplacesTheRunningOne) {
    FadeWorld w;
    bool firstDone = false, secondDone = false;
    w.fade->FadeOut(1.0f, [&] { firstDone = true; });
    // Halfway through, so the cover is at about 0.5 when the next fade takes over.
    w.Step(30);
    // A callback may start the next fade.
    w.fade->FadeIn(0.25f, [&] { w.fade->FadeOut(0.25f, [&] { secondDone = true; }); });
    // The fade-in takes 15 frames, and its callback then starts a fade-out from 0. Each frame of
    // that adds 1/15, about 0.07, so even two frames stay below 0.2. Going on from the replaced
    // fade's 0.5 would not.
    w.Step(16);
    EXPECT_LT(w.fade->fadeAlpha, 0.2f) << "the new fade starts from its own beginning";
    w.Step(16);
    EXPECT_TRUE(secondDone);
    // The replaced fade's callback is dropped, not run early or late.
    EXPECT_FALSE(firstDone);
    EXPECT_EQ(w.fade->fadeAlpha, 1);
}

TEST(FadeManager, ShowAndHideSetTheLevelButOnlyAFadeSetsTheDrawnAlpha) {
    FadeWorld w;
    w.fade->FadeIn(0.1f);
    // 0.1 s is 6 frames, so ten are ample and the drawn alpha rests at 0 before Show.
    w.Step(10);
    ASSERT_FALSE(w.fade->IsFading());
    // Show moves fadeAlpha to 1 but leaves fadeColor alone, so the two differ until a fade next
    // writes both. Code that reads one of them must know which it needs.
    w.fade->Show();
    w.Step();
    EXPECT_EQ(w.fade->fadeAlpha, 1);
    EXPECT_EQ(w.fade->fadeColor.a, 0) << "the alpha the fade-in left";
    w.fade->Hide();
    EXPECT_EQ(w.fade->fadeAlpha, 0);
}

TEST(FadeManager, FadeOutToTransitionLoadsTheSceneOnceCovered) {
    FadeWorld w;
    GameObject* survivor = w.fade->gameObject();
    // Loading the next scene removes the objects of the old one. The fade has to outlive that,
    // since its alpha is read again afterwards.
    engine::DontDestroyOnLoad(survivor);
    w.fade->FadeOutToTransition(0.25f, "FadeNext");
    // Ten of the 15 frames of the fade-out, so the screen is not yet covered.
    w.Step(10);
    EXPECT_EQ(w.world.Find("NextSceneMarker"), nullptr) << "not before the screen is covered";
    EXPECT_TRUE(w.StepUntil([&] { return w.world.Find("NextSceneMarker") != nullptr; }, 30));
    EXPECT_EQ(w.fade->fadeAlpha, 1);
}

TEST(FadeManager, ASecondFadeRemovesItselfAndTheFirstStaysTheInstance) {
    FadeWorld w;
    // This object is active from the start, so the component wakes inside AddComponent and finds
    // the first fade already in place. Its automatic fade-in is not switched off, which gives the
    // check below its point.
    auto* second = GameObject::Create("Fade2")->AddComponent<FadeManager>();
    EXPECT_EQ(FadeManager::Instance(), w.fade);
    EXPECT_FALSE(second->IsFading()) << "a duplicate skips its automatic fade-in";
    // The duplicate is gone after this frame, so second must not be used from here on.
    w.Step();
    EXPECT_EQ(w.world.FindObjectsOfType<FadeManager>(), std::vector<FadeManager*>{w.fade});
    EXPECT_NE(w.world.Find("Fade2"), nullptr) << "only the component goes";
}

// The colour seen through a black cover: each channel keeps the share the cover lets through. A
// channel of 0.8 under a cover of 0.5 gives 0.8 * 0.5 = 0.4.
Color Darkened(Color c, float coverAlpha) {
    return {c.r * (1 - coverAlpha), c.g * (1 - coverAlpha), c.b * (1 - coverAlpha), 1};
}

// A headless frame: a UI of two colours under a fade-out to black.
class FadeScreenshot : public ::testing::Test {
protected:
    static constexpr int kWidth = 90, kHeight = 160;

    // The device, the screen and the UI screen all get the same size, so that a pixel read from
    // the device stands for the same point in the UI.
    FadeScreenshot() : device(engine::CanvasRenderDevice::Create(kWidth, kHeight)) {
        engine::Screen::SetSize(kWidth, kHeight);
        engine::UIScreen::SetSize({kWidth, kHeight});
        w.world.System<engine::RenderSystem>().SetDevice(device);
        GameObject* canvasObject = GameObject::Create("Canvas");
        auto* canvasRect = canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::CanvasScaler>();
        Fill(canvasRect, "Background", {0, 0}, {1, 1})->color = kBackground;
        // Added after the background, so it is drawn on top. The anchors at a quarter and three
        // quarters of 90 by 160 span x 22.5 to 67.5 and y 40 to 120: pixel (45, 80) lies in the
        // panel and (5, 5) outside it.
        Fill(canvasRect, "Panel", {0.25f, 0.25f}, {0.75f, 0.75f})->color = kPanel;

        GameObject* go = GameObject::Create("Fade");
        go->SetActive(false);
        fade = go->AddComponent<FadeManager>();
        fade->isAutoFadeIn = false;
        go->SetActive(true);
    }
    // The UI screen size is static and is put back for later tests.
    ~FadeScreenshot() override { engine::UIScreen::SetSize({}); }

    static engine::Image* Fill(engine::RectTransform* parent, const char* name, engine::Vector2 min,
                               engine::Vector2 max) {
        GameObject* go = GameObject::Create(name);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetParent(parent, false);
        rt->SetAnchorMin(min);
        rt->SetAnchorMax(max);
        // With both offsets at zero the image covers exactly the area between its anchors,
        // whatever the size of the parent.
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
        return go->AddComponent<engine::Image>();
    }

    Color Pixel(int x, int y) {
        // Draws afresh for each read but steps no time, so several pixels can be read at the same
        // state of the fade.
        w.world.System<engine::RenderSystem>().DrawFrame();
        return device->ReadPixel(x, y);
    }

    static void ExpectNear(Color actual, Color expected, const char* where) {
        // Three steps of an 8-bit channel, to allow for rounding when the colours are blended and
        // stored.
        const float tolerance = 3.0f / 255.0f;
        EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
        EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
        EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
    }

    const Color kBackground = Color::FromBytes(0xFF, 0xF8, 0xEC);
    const Color kPanel = Color::FromBytes(0x6C, 0xC4, 0xA1);
    // Declared before the device and the fade, so the world stands before the constructor body
    // creates objects in it.
    TestWorld w;
    std::shared_ptr<engine::RenderDevice> device;
    FadeManager* fade = nullptr;
};

TEST_F(FadeScreenshot, HalfAFadeOutDarkensTheWholeUiByHalf) {
    w.Step();
    ExpectNear(Pixel(5, 5), kBackground, "uncovered background");
    ExpectNear(Pixel(45, 80), kPanel, "uncovered panel");

    fade->FadeOut(1.0f, {}, Color{0, 0, 0, 1});
    w.Step(30);
    // The expected colours use the alpha actually reached rather than 0.5, so a small timing error
    // does not add to the pixel tolerance.
    float a = fade->fadeColor.a;
    ASSERT_NEAR(a, 0.5f, 0.01f);
    // The corner points and the centre are read to show that the cover lies over the whole screen
    // and over both images, not just one of them.
    ExpectNear(Pixel(5, 5), Darkened(kBackground, a), "background at half the fade");
    ExpectNear(Pixel(45, 80), Darkened(kPanel, a), "panel at half the fade");
    ExpectNear(Pixel(kWidth - 1, kHeight - 1), Darkened(kBackground, a), "the far corner");
    // Setting the variable to a file path saves the half-covered frame there for a look by eye;
    // without it nothing is written.
    if (const char* out = std::getenv("RADISH_FADE_SCREENSHOT")) device->SavePng(out);

    // In all 61 frames, one past the end of the one-second fade, so the cover is full and the
    // panel black.
    w.Step(31);
    ExpectNear(Pixel(45, 80), Color{0, 0, 0, 1}, "covered panel");
}

}  // namespace

namespace {

TEST(FadeManager, AScenesFadeOpensInItsColourAndRaisesItsWiredEvent) {
    TestWorld w;
    w.world.System<engine::RenderSystem>().enabled = false;
    w.LoadScene("FadeOpening");
    FadeManager* fade = FadeManager::Instance();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->IsFading());
    EXPECT_EQ(fade->fadeColor.g, 1) << "white from the scene";
    // The true argument makes the search take in inactive objects; the title is still inactive at
    // this point and would be missed otherwise.
    auto* title = w.world.FindObjectOfType<TextWithCountUpInt>(true);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->value, 120);
    EXPECT_FALSE(title->gameObject()->activeSelf());
    // No code here listens to the fade. The title becomes active through the event wired in the
    // scene, so this shows that the wiring was loaded and that the event was raised at the end of
    // the fade-in.
    EXPECT_TRUE(w.StepUntil([&] { return title->gameObject()->activeSelf(); }, 40));
    EXPECT_EQ(fade->fadeAlpha, 0);
}

}  // namespace
