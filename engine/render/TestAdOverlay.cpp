/*
 * Puts the SDK's current advertisement over the game and keeps input from the game meanwhile. The
 * first Animate adds the overlay pass and sets the world's input filter. From then on the pass
 * asks the SDK for the advertisement at each draw, and the filter hands events to TakeInput, which
 * forwards presses to the SDK as fractions of the screen. EndFrame records whether an
 * advertisement was up, and TakeInput judges the next presses by that flag. The marks for a taken
 * press and taken keys last until their releases.
 */
#include "engine/render/TestAdOverlay.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/host/DesktopPublisherSdk.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

const Color kPanel{0.07f, 0.08f, 0.10f, 0.97f};
const Color kFrame{0.95f, 0.78f, 0.15f, 1};  // the yellow of a test-pattern stripe
const Color kLabel{1, 1, 1, 1};
const Color kMuted{0.72f, 0.75f, 0.80f, 1};
const Color kButton{0.92f, 0.92f, 0.92f, 1};
// Also the dark ground that AddStripes lays under its yellow stripes.
const Color kCross{0.07f, 0.08f, 0.10f, 1};

// Null when the world has no SDK, an empty optional when the SDK shows nothing; callers must test
// both.
const std::optional<TestAdvertisement>* CurrentAdOf(World& world) {
    auto* sdk = world.FindSystem<DesktopPublisherSdk>();
    return sdk ? &sdk->CurrentAd() : nullptr;
}

void AddDisc(DrawList& dl, Vector2 centre, float radius, Color color) {
    constexpr int kSides = 40;
    std::vector<Vertex> v{{centre, color, {}}};
    std::vector<int> idx;
    // The centre is vertex 0 and rim point i is vertex i + 1, so step 1 adds triangle 0, 1, 2.
    // Running to kSides inclusive repeats the first rim position and closes the circle.
    for (int i = 0; i <= kSides; ++i) {
        float a = 2 * std::numbers::pi_v<float> * i / kSides;
        v.push_back({centre + Vector2{std::cos(a), std::sin(a)} * radius, color, {}});
        if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
    }
    dl.AddTriangles(nullptr, v, idx);
}

// A band of diagonal stripes across the screen, the look of a test card rather than an ad.
void AddStripes(DrawList& dl, float y, float width, float height) {
    dl.AddRect({0, y, width, height}, kCross);
    // A stripe is as wide as the band is high and leans right by the same amount. At height 20 the
    // first spans -20..0 at the bottom and 0..20 at the top, which covers the slanted corner at
    // the left edge; the next starts at 20.
    for (float x = -height; x < width; x += height * 2) {
        const Vector2 corners[4] = {
            {x, y}, {x + height, y}, {x + height * 2, y + height}, {x + height, y + height}};
        const Vector2 uvs[4] = {};
        dl.AddQuad(nullptr, corners, uvs, kFrame);
    }
}

void Label(RenderContext& ctx, const std::string& text, float size, Color color, Rect rect,
           bool bold = false) {
    TextStyle style;
    style.size = size;
    style.color = color;
    style.bold = bold;
    style.richText = false;
    style.alignment = TextAnchor::MiddleCenter;
    style.horizontalOverflow = HorizontalWrapMode::Overflow;
    style.verticalOverflow = VerticalWrapMode::Overflow;
    ctx.text.Draw(ctx.drawList, text, style, rect);
}

}  // namespace

TestAdOverlay::~TestAdOverlay() = default;  // the render system goes with the same world

bool TestAdOverlay::IsShowing() {
    if (!World::HasCurrent()) return false;
    auto* ad = CurrentAdOf(World::Current());
    return ad && ad->has_value();
}

bool TestAdOverlay::TakeInput(World& world, const InputEvent& e, Vector2 screen) {
    using K = InputEvent::Kind;
    // Tested before asking for the advertisement: the press may have closed it, and the game must
    // still not see a release without its press.
    if (e.kind == K::Release && pressTaken_) {
        pressTaken_ = false;
        return true;
    }
    const int keyBit = 1 << static_cast<int>(e.key);
    if (e.kind == K::Key && !e.value && (keysTaken_ & keyBit)) {
        keysTaken_ &= ~keyBit;  // the release of a key the advertisement took
        return true;
    }
    // A touch release whose press was not taken falls through here, so a touch begun in the game
    // also ends there.
    if ((e.kind != K::Press && e.kind != K::Key) || !showingAtFrameEnd_) return false;
    auto* sdk = world.FindSystem<DesktopPublisherSdk>();
    if (!sdk || !sdk->CurrentAd()) return false;
    if (e.kind == K::Key) {
        // The back keys press the close button; no key reaches the game under the advertisement.
        if (e.value && Input::IsBackKey(e.key)) {
            Rect r = sdk->CurrentAd()->closeButton;
            sdk->HandlePress({r.x + r.width / 2, r.y + r.height / 2});
        }
        if (e.value) keysTaken_ |= keyBit;
        return true;
    }
    Vector2 at = e.hasPosition ? e.position : world.input().position;
    // HandlePress gets fractions of the screen: x 540 on a width of 1080 becomes 0.5. The lower
    // limit of 1 prevents a division by zero.
    sdk->HandlePress({at.x / std::max(1.0f, screen.x), at.y / std::max(1.0f, screen.y)});
    pressTaken_ = true;
    return true;
}

void TestAdOverlay::Animate(float, float) {
    World& world = World::Current();
    // render_ doubles as the mark that the wiring is done; without this test every call would add
    // another pass.
    if (!render_) {
        render_ = &world.System<RenderSystem>();
        pass_ =
            render_->AddPass(RenderStage::Overlay, kPassOrder, "Test advertisement", [](RenderContext& ctx) {
                auto* ad = CurrentAdOf(ctx.world);
                if (ad && *ad) Draw(ctx, **ad);
            });
        world.inputFilter = [this, &world](const InputEvent& e) {
            return TakeInput(world, e,
                             {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
        };
    }
}

void TestAdOverlay::EndFrame() {
    auto* ad = CurrentAdOf(World::Current());
    showingAtFrameEnd_ = ad && ad->has_value();
}

void TestAdOverlay::Draw(RenderContext& ctx, const TestAdvertisement& ad) {
    auto w = static_cast<float>(ctx.screenWidth), h = static_cast<float>(ctx.screenHeight);
    DrawList& dl = ctx.drawList;
    dl.AddRect({0, 0, w, h}, kPanel);
    float stripe = std::max(6.0f, h * 0.018f);
    AddStripes(dl, h * 0.72f, w, stripe);
    AddStripes(dl, h * 0.24f, w, stripe);

    // The smaller limit wins, so the title fits both ways up: 1080x1920 gives min(183.6, 182.4) =
    // 182.4, 1920x1080 gives 102.6. The other labels scale from it.
    float big = std::min(w * 0.17f, h * 0.095f);
    Label(ctx, "TEST AD", big, kLabel, {0, h * 0.56f, w, big * 1.3f}, true);
    bool video = ad.kind == TestAdvertisement::Kind::RewardedVideo;
    Label(ctx, video ? "Rewarded video" : "Interstitial", big * 0.36f, kFrame, {0, h * 0.50f, w, big * 0.5f});
    // Rounds up, so 0.3 still reads 1. The small subtraction keeps a float error such as 4.00005
    // from showing 5.
    int seconds = static_cast<int>(std::ceil(ad.secondsLeft - 1e-4f));
    Label(ctx, std::to_string(std::max(0, seconds)), big * 0.8f, kLabel, {0, h * 0.36f, w, big});
    Label(ctx, seconds == 1 ? "second left" : "seconds left", big * 0.26f, kMuted,
          {0, h * 0.32f, w, big * 0.4f});
    Label(ctx, "Desktop test stand-in: no real advertisement", big * 0.2f, kMuted,
          {0, h * 0.08f, w, big * 0.3f});

    // The close button: an X in a circle inside the SDK's rectangle.
    Rect b{ad.closeButton.x * w, ad.closeButton.y * h, ad.closeButton.width * w, ad.closeButton.height * h};
    Vector2 centre{b.x + b.width / 2, b.y + b.height / 2};
    float r = std::min(b.width, b.height) * 0.45f;
    AddDisc(dl, centre, r, kButton);
    // The arms end at about 0.71 of the radius, inside the disc. A 100x80 button gives r 36, arm
    // 18 and thickness 5.76.
    float arm = r * 0.5f, thick = std::max(2.0f, r * 0.16f);
    dl.AddLine(centre + Vector2{-arm, -arm}, centre + Vector2{arm, arm}, thick, kCross);
    dl.AddLine(centre + Vector2{-arm, arm}, centre + Vector2{arm, -arm}, thick, kCross);
}

}  // namespace engine
