// The test advertisement overlay: what it draws over the game, and which touches it takes.
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/host/DesktopPublisherSdk.h"
#include "engine/host/NativeBridge.h"
#include "engine/host/PublisherClasses.h"
#include "engine/render/Camera.h"
#include "engine/render/TestAdOverlay.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

// The three channels sum to about 1.44 (64 + 208 + 96 over 255) and red is about 0.25, so the
// game's green passes neither Dark nor Light below.
const Color kGame = Color::FromBytes(0x40, 0xD0, 0x60);

// The sum of the channels is compared and alpha is ignored. Light asks for more than 0.8 in each
// channel, so a strong single colour does not pass for white.
bool Dark(Color c) { return c.r + c.g + c.b < 0.45f; }
bool Light(Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }

// A 180 x 320 portrait screen showing a green game, with the overlay joined.
struct AdWorld : RenderWorld {
    // Both variables are cleared before any system of this world is asked for, so values inherited
    // from the shell cannot steer the test. The change applies to the whole process and is not
    // undone.
    AdWorld() : RenderWorld(180, 320) {
        unsetenv("RADISH_TEST_ADS");
        unsetenv("RADISH_TEST_NETWORK");
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->transform()->SetPosition({0, 0, -10});
        cam->backgroundColor = kGame;
        // The returned reference is dropped: the call is made to bring the overlay into the world
        // before the first step.
        world.System<TestAdOverlay>();
        Step();
    }
    DesktopPublisherSdk& Sdk() { return world.System<DesktopPublisherSdk>(); }
    // Goes through the bridge by class and method name, with the current activity as the one
    // argument, instead of calling the SDK object directly.
    void Call(const char* method) {
        NativeBridge::CallStatic(PublisherClasses::kSdkManager, method, {NativeBridge::CurrentActivity()});
    }
    // Loads a rewarded video and puts it on screen.
    void ShowVideo() {
        // Loading takes some steps, so the show request waits until the SDK reports a loaded
        // video, for at most 120. A failed ASSERT returns from this helper alone, which is why
        // callers wrap it in ASSERT_NO_FATAL_FAILURE.
        Call("preloadRewardAd");
        ASSERT_TRUE(StepUntil([&] { return Sdk().RewardedVideoLoaded(); }, 120));
        Call("showRewardVideo");
        Step(2);
        ASSERT_TRUE(Sdk().CurrentAd());
    }
    // The button's rectangle is in fractions of the screen, so its centre is scaled by 180 across
    // and 320 up. An advertisement must be showing, since the optional is dereferenced unchecked.
    Vector2 CloseButtonCentre() {
        Rect r = Sdk().CurrentAd()->closeButton;
        return {(r.x + r.width / 2) * 180, (r.y + r.height / 2) * 320};
    }
    Color Pixel(Vector2 p) { return device->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
};

TEST(TestAdOverlay, ScreenshotShowsTheDarkPanelLabelAndCloseButton) {
    AdWorld w;
    w.render().DrawFrame();
    EXPECT_TRUE(Near(w.Pixel({20, 20}), kGame)) << "no advertisement yet";
    ASSERT_NO_FATAL_FAILURE(w.ShowVideo());
    EXPECT_TRUE(TestAdOverlay::IsShowing());
    w.render().DrawFrame();

    // The three points lie outside the label's band (y 180 to 214), where light letters would
    // spoil the reading.
    for (Vector2 p : {Vector2{20, 20}, Vector2{160, 150}, Vector2{90, 250}})
        EXPECT_TRUE(Dark(w.Pixel(p)))
            << "the panel covers the game at " << p.x << "," << p.y << " " << Text(w.Pixel(p));
    // The close button: a light disc with a dark X through its centre.
    Vector2 c = w.CloseButtonCentre();
    // The fractions become pixels before the shorter side is picked, because the screen is not
    // square. Taking 0.45 of that side instead of half keeps the samples inside the disc's edge.
    float r = std::min(w.Sdk().CurrentAd()->closeButton.width * 180,
                       w.Sdk().CurrentAd()->closeButton.height * 320) *
              0.45f;
    EXPECT_TRUE(Dark(w.Pixel(c))) << "the X crosses at the centre " << Text(w.Pixel(c));
    // The arms of the X run diagonally, so points straight up, down, left and right of the centre,
    // at 0.7 of the radius, fall on the bare disc.
    for (Vector2 off : {Vector2{0, 0.7f}, Vector2{0.7f, 0}, Vector2{0, -0.7f}, Vector2{-0.7f, 0}})
        EXPECT_TRUE(Light(w.Pixel(c + off * r)))
            << "the disc between the arms " << Text(w.Pixel(c + off * r));
    // "TEST AD" in light letters across the upper middle.
    int light = 0;
    // The band holds 160 x 35 = 5600 pixels. Counting the light ones shows that letters were drawn
    // without tying the test to exact glyph shapes.
    for (int y = 180; y < 215; ++y)
        for (int x = 10; x < 170; ++x) light += Light(w.device->ReadPixel(x, y));
    EXPECT_GT(light, 100) << "the label's letters";

    // ShowVideo has already stepped twice with the video up, so five more seconds carry it past
    // its end.
    w.StepSeconds(5);
    EXPECT_FALSE(w.Sdk().CurrentAd()) << "the video ran to its end";
    w.render().DrawFrame();
    EXPECT_TRUE(Near(w.Pixel({20, 20}), kGame)) << "the game shows again";
}

TEST(TestAdOverlay, ScriptedPressOnTheCloseButtonEndsTheVideoEarly) {
    AdWorld w;
    ASSERT_NO_FATAL_FAILURE(w.ShowVideo());
    w.Tap({90, 160});
    w.Step();
    EXPECT_TRUE(w.Sdk().CurrentAd()) << "a press away from the close button does not close it";
    // With over four of the five seconds left, the ending checked below must come from the press
    // and not from the clock.
    EXPECT_GT(w.Sdk().CurrentAd()->secondsLeft, 4.0f);
    w.Tap(w.CloseButtonCentre());
    w.Step();
    EXPECT_FALSE(w.Sdk().CurrentAd()) << "closed long before its five seconds";
    EXPECT_FALSE(TestAdOverlay::IsShowing());
}

TEST(TestAdOverlay, ABackKeyClosesTheVideoAndNoKeyReachesTheGame) {
    AdWorld w;
    ASSERT_NO_FATAL_FAILURE(w.ShowVideo());
    w.Key(KeyCode::Space);  // the finger: a touch away from the close button
    w.Step();
    EXPECT_TRUE(w.Sdk().CurrentAd()) << "the finger does not close it";
    // The same key press that the overlay received as a touch must not be visible to game code in
    // that frame.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    w.Key(KeyCode::GamepadB);
    w.Step();
    EXPECT_FALSE(w.Sdk().CurrentAd()) << "closed by the back key";
    EXPECT_FALSE(Input::GetBackKeyDown()) << "the game under it did not hear the key";
}

// ShowVideo is not used here because it steps twice after the request. The press has to be queued
// before the first of those steps.
TEST(TestAdOverlay, TheTouchThatAsksForTheVideoDoesNotCloseIt) {
    AdWorld w;
    w.Call("preloadRewardAd");
    ASSERT_TRUE(w.StepUntil([&] { return w.Sdk().RewardedVideoLoaded(); }, 120));
    w.Call("showRewardVideo");
    // The press arrives in the frame the video appears in, as a game's button press would.
    Rect r = w.Sdk().CurrentAd()->closeButton;
    w.Press({(r.x + r.width / 2) * 180, (r.y + r.height / 2) * 320});
    w.Step(2);
    EXPECT_TRUE(w.Sdk().CurrentAd());
}

// Events are handed straight to TakeInput, so its return value, whether the video took the event,
// can be checked one by one.
TEST(TestAdOverlay, WindowTouchesGoToTheVideoInsteadOfTheGame) {
    using K = InputEvent::Kind;
    struct Step {
        const char* what;
        K kind;
        bool onClose;
        // The value TakeInput should return. The "show" row sends no event, so its kind, onClose
        // and taken are not read.
        bool taken;
        bool showingAfter;
    };
    // A press that began before the video keeps its release; presses while it shows, and their
    // releases, are taken; a press on the close button closes it; then touches reach the game.
    const Step steps[] = {
        {"press before the video", K::Press, false, false, false},
        {"show", K::Move, false, false, true},
        {"release of the earlier press", K::Release, false, false, true},
        {"press away from the button", K::Press, false, true, true},
        {"its release", K::Release, false, true, true},
        {"press on the close button", K::Press, true, true, false},
        {"its release, after the close", K::Release, true, true, false},
        {"press afterwards", K::Press, false, false, false},
    };
    AdWorld w;
    w.Call("preloadRewardAd");
    ASSERT_TRUE(w.StepUntil([&] { return w.Sdk().RewardedVideoLoaded(); }, 120));
    auto& overlay = w.world.System<TestAdOverlay>();
    // The rectangle comes from a default advertisement because some rows run while none is showing
    // and CurrentAd is empty.
    Rect close = TestAdvertisement{}.closeButton;
    for (const Step& s : steps) {
        if (std::string(s.what) == "show") {
            w.Call("showRewardVideo");
            w.Step(2);
        } else {
            InputEvent e{s.kind, s.onClose ? Vector2{(close.x + close.width / 2) * 180,
                                                     (close.y + close.height / 2) * 320}
                                           : Vector2{90, 100}};
            EXPECT_EQ(overlay.TakeInput(w.world, e, {180, 320}), s.taken) << s.what;
        }
        // No step runs between an event and this check, so the press on the close button must end
        // the video within TakeInput. The release that follows is still taken, although nothing is
        // showing by then.
        EXPECT_EQ(w.Sdk().CurrentAd().has_value(), s.showingAfter) << s.what;
    }
}

}  // namespace
}  // namespace engine::test
