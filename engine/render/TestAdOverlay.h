#pragma once
// Draws the desktop publisher SDK's test advertisement (DesktopPublisherSdk::CurrentAd) as a
// full-screen overlay, after the UI and below the debug panel: a dark panel, "TEST AD" with
// the kind ("Rewarded video" / "Interstitial"), the seconds left, and the close button (an X
// in a circle) where the SDK says it is. It is plainly a test stand-in and imitates no real
// advertisement. The same drawing happens in a window and in headless frames.
//
// Touches. While an advertisement shows, every press goes to it (HandlePress: the close
// button closes it, anything else is swallowed), and never to the game: the overlay is the
// world's input filter, so a press on the advertisement and the release that ends it are
// taken before the frame applies them, whether they came from the window or a script.
// Only a press that begins while the advertisement is already on screen (shown at the end of
// the last frame) counts: the touch that asked for the advertisement never closes it. Keys are
// taken too: a back key (Escape, Backspace, a gamepad's B) presses the close button.
//
//   world.System<TestAdOverlay>();  // once per world that may show test advertisements
#include "engine/core/Input.h"
#include "engine/core/World.h"

namespace engine {

struct RenderContext;
struct TestAdvertisement;
class RenderSystem;

class TestAdOverlay : public WorldSystem {
public:
    ~TestAdOverlay() override;

    // Whether the current world shows a test advertisement now.
    static bool IsShowing();

    // The input filter: true when the advertisement takes the event. `screenSize` is the game
    // screen in pixels, the space of the event's position.
    bool TakeInput(World& world, const InputEvent& event, Vector2 screenSize);

    // Draws an advertisement over the whole screen of `ctx`.
    static void Draw(RenderContext& ctx, const TestAdvertisement& ad);

    void Animate(float dt, float unscaledDt) override;
    void EndFrame() override;

    // Overlay order: above fades and other overlays, below the debug panel.
    static constexpr int kPassOrder = 1 << 29;

private:
    RenderSystem* render_ = nullptr;
    int pass_ = 0;
    bool showingAtFrameEnd_ = false;
    bool pressTaken_ = false;  // the window's press went to the advertisement; so does its release
    int keysTaken_ = 0;        // a bit per key whose press the advertisement took
};

}  // namespace engine
