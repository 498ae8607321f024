/*
 * Checks label sizing against the text renderer's own measurements, so the expectations do not
 * depend on the metrics of one font. The best-fit tests set a box and a size range, read the size
 * the label settles on and measure the text at that size or at its neighbours. The last test lets
 * a size fitter set the label's rectangle during layout and compares it with the measured text.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine::test {
namespace {

// Fonts stay open for the run; closing them at the end keeps leak checkers quiet.
class CloseFontsAtExit : public ::testing::Environment {
public:
    void TearDown() override { CloseAllFonts(); }
};
// Registered while globals are initialised, before the tests run. The test framework takes
// ownership and deletes the object, so it must not be deleted here; the variable exists to make
// the call happen.
[[maybe_unused]] ::testing::Environment* const kCloseFonts =
    ::testing::AddGlobalTestEnvironment(new CloseFontsAtExit);

class TextTest : public UITest {
protected:
    Text* AddText(const std::string& s, Vector2 size) {
        auto* t = AddRect("Label", canvasRect, size)->gameObject()->AddComponent<Text>();
        t->text = s;
        return t;
    }
    TextRenderer& renderer() { return w.world.System<RenderSystem>().text(); }
};

// The strict bounds matter: a result at either limit would not show that the box decided the size,
// and one size above the maximum says nothing about fit.
TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    Text* t = AddText("A fairly long line of words", {300, 60});
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 8;
    t->resizeTextMaxSize = 80;
    float size = t->Style().size;
    EXPECT_GT(size, 8);
    EXPECT_LT(size, 80);
    TextStyle s = t->Style();
    EXPECT_LE(renderer().Measure(t->text, s, 300).y, 60.01f);
    s.size += 1;
    EXPECT_GT(renderer().Measure(t->text, s, 300).y, 60.0f) << "one size larger no longer fits";
}

// Whatever the box, the size found is the one a look at every size from min to max finds.
TEST_F(TextTest, BestFitFindsWhatTryingEverySizeFinds) {
    struct Case {
        const char* text;
        Vector2 box;
        bool wrap;
    };
    const Case cases[] = {
        {"Radish Ascent", {520, 120}, false},
        {"1", {60, 40}, false},
        {"Tap to start", {400, 300}, false},
        {"A fairly long line of words that wraps", {300, 60}, true},
        {"Gacha", {90, 200}, false},
        {"Wrapped words, several lines of them, in a tall box", {160, 400}, true},
        {"Nothing fits this", {4, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text* t = AddText(c.text, c.box);
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 6;
        t->resizeTextMaxSize = 90;
        t->horizontalOverflow = c.wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
        // Taken after the wrap mode and range are set; the loop then changes nothing but the size.
        TextStyle s = t->Style();
        // Starts at the minimum because that is the result when no size fits, as in the 4x3 box.
        int expected = 6;
        for (int size = 6; size <= 90; ++size) {
            s.size = static_cast<float>(size);
            // A width of 0 measures without wrapping. Wrapped text is held to the box height
            // alone, unwrapped text to its width as well; the last size that passes is the
            // largest.
            Vector2 m = renderer().Measure(c.text, s, c.wrap ? c.box.x : 0);
            if (m.y <= c.box.y + 0.01f && (c.wrap || m.x <= c.box.x + 0.01f)) expected = size;
        }
        EXPECT_FLOAT_EQ(t->Style().size, static_cast<float>(expected));
    }
}

TEST_F(TextTest, BestFitKeepsTheMaximumWhenEverythingFits) {
    Text* t = AddText("Hi", {600, 400});
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = 40;
    EXPECT_FLOAT_EQ(t->Style().size, 40);
}

// Both labels start at 10x10, too small for their text, so the widths must come from the fitter.
TEST_F(TextTest, FitterSizesALabelToItsText) {
    Text* shortText = AddText("Play", {10, 10});
    Text* longText = AddText("Play again tomorrow", {10, 10});
    for (Text* t : {shortText, longText}) {
        auto* fit = t->gameObject()->AddComponent<ContentSizeFitter>();
        fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    }
    Layout();
    Rect a = shortText->rectTransform()->rect(), b = longText->rectTransform()->rect();
    EXPECT_GT(a.width, 20);
    EXPECT_GT(b.width, a.width * 2);
    EXPECT_NEAR(a.height, b.height, 1e-3f) << "one line each";
    // The preferred width is the unwrapped one, hence the limit of 0.
    EXPECT_NEAR(a.width, renderer().Measure("Play", shortText->Style(), 0).x, 1e-3f);
}

}  // namespace
}  // namespace engine::test
