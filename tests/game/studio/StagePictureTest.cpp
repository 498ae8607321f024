// The stage picture on the shipped content: its size follows the radish (or the range asked
// for), and pixels at known heights show the sky, the ground, the radish, the goal's mark and
// the label column.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "game/studio/StagePicture.h"
#include "tests/support/TestWorld.h"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const StagePicture& p, int x, float height) {
    const uint8_t* px = p.pixels.At(x, p.RowOf(height));
    return {px[0], px[1], px[2]};
}

}  // namespace

// Stage 1 is the fixed three-body tutorial radish: the ground 9.6 below the bottom body's
// origin, the top body's top at 2 x 19.2 + 9.6 = 48, the goal at 19.2 x 1.5 = 28.8.
TEST(StagePicture, CoversTheWholeRadishAtTwentyFourPixelsAUnit) {
    engine::test::TestWorld w;
    StagePicture p = DrawStagePicture(w.world, 1);
    EXPECT_FLOAT_EQ(p.from, -9.6f);
    EXPECT_FLOAT_EQ(p.to, 48.0f);
    EXPECT_EQ(p.pixels.height, static_cast<int>(std::lround(57.6f * 24)));
    EXPECT_EQ(p.pixels.width, p.radishWidth + 150);

    struct Case {
        const char* what;
        int x;
        float height;
        bool (*looks)(Rgb);
    };
    const int middle = p.radishWidth / 2;
    for (const Case& c : {
             Case{"sky beside the top body", 3, 40.0f, [](Rgb c) { return c.b > 200 && c.b > c.r; }},
             Case{"ground below the bottom body", 3, -9.0f, [](Rgb c) { return c.r > c.b + 40; }},
             Case{"the white radish at its bottom body", middle, 0.0f,
                  [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }},
             Case{"the goal's mark", p.radishWidth + 8, 28.8f,
                  [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 120; }},
             Case{"the label column", p.radishWidth + 140, 20.0f,
                  [](Rgb c) { return c.r < 80 && c.g < 80 && c.b < 80; }},
         }) {
        Rgb px = PixelAt(p, c.x, c.height);
        EXPECT_TRUE(c.looks(px)) << c.what << ": " << px.r << "," << px.g << "," << px.b;
    }
}

TEST(StagePicture, ARangeOfHeightsCutsThePicture) {
    engine::test::TestWorld w;
    StagePicture p = DrawStagePicture(w.world, 30, {0.0f, 19.2f});
    EXPECT_EQ(p.pixels.height, static_cast<int>(std::lround(19.2f * 24)));
    EXPECT_EQ(p.RowOf(19.2f), 0);
    EXPECT_EQ(p.RowOf(0.01f), p.pixels.height - 1);
}

TEST(StagePicture, ARangeThatShowsNothingIsRefusedNamingTheStage) {
    engine::test::TestWorld w;
    for (StagePictureRange range : {StagePictureRange{5.0f, 5.0f}, StagePictureRange{10.0f, 2.0f},
                                    StagePictureRange{100.0f, std::nullopt}}) {
        try {
            DrawStagePicture(w.world, 1, range);
            ADD_FAILURE() << "expected a refusal";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("stage 1"), std::string::npos) << e.what();
        }
    }
}
