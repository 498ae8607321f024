// The game's own recipes in content/sounds: every one renders, peaks at -3 dBFS, starts and
// ends without a click, and the clips the game asks for by path are all there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "tools/synth/Recipe.h"
#include "tools/synth/Synth.h"

namespace synth {
namespace {

namespace fs = std::filesystem;
const fs::path kSounds = fs::path(RADISH_CONTENT_DIR) / "sounds";

TEST(GameSounds, EveryRecipeRendersAtMinus3DbWithoutClicksAtTheEnds) {
    // Decibels to amplitude: 10^(-3/20) is about 0.708 of full scale.
    const float target = static_cast<float>(std::pow(10.0, -3.0 / 20));
    int seen = 0;
    for (auto& e : fs::recursive_directory_iterator(kSounds)) {
        if (!e.path().string().ends_with(".sound.json")) continue;
        ++seen;
        SCOPED_TRACE(e.path().string());
        Recipe recipe = LoadRecipe(e.path().string());
        Rendered r = Render(recipe, e.path().string());
        float peak = 0, biggestStep = 0;
        const size_t ch = static_cast<size_t>(r.channels);
        for (float x : r.samples) peak = std::max(peak, std::fabs(x));
        // Samples are interleaved, so i - ch is the same channel one frame earlier. The largest
        // step inside the clip becomes the yardstick for the loop point below.
        for (size_t i = ch; i < r.samples.size(); ++i)
            biggestStep = std::max(biggestStep, std::fabs(r.samples[i] - r.samples[i - ch]));
        EXPECT_NEAR(peak, target, 1e-4);
        if (recipe.loop) {
            // Going from the last frame back to the first may not move a channel further than the
            // clip already moves between two neighbouring frames. A loop may therefore start and
            // end away from zero.
            for (size_t c = 0; c < ch; ++c)
                EXPECT_LE(std::fabs(r.samples[c] - r.samples[r.samples.size() - ch + c]), biggestStep)
                    << "the loop point jumps";
        } else {
            // A one-shot has to begin and end on exact zeros in each channel, so the comparison
            // has no tolerance.
            for (size_t c = 0; c < ch; ++c) {
                EXPECT_EQ(r.samples[c], 0.0f) << "starts at silence";
                EXPECT_EQ(r.samples[r.samples.size() - ch + c], 0.0f) << "ends at silence";
            }
        }
    }
    // With no matching file the loop body never runs and would pass without checking anything.
    EXPECT_GT(seen, 0) << "no recipes found under " << kSounds;
}

TEST(GameSounds, TheClipsTheGamePlaysHaveRecipes) {
    // Paths are relative to the sounds folder and carry no extension; the suffix is added below.
    for (const char* path :
         {"SE/se_start",     "SE/se_climb_normal", "SE/se_climb_honey", "SE/se_climb_slip",
          "SE/se_hit",       "SE/se_fail",         "SE/se_coin",        "SE/se_goal",
          "SE/se_button",    "SE/se_grab",         "SE/se_throw",       "SE/se_bird",
          "SE/se_switch",    "SE/se_leaf",         "SE/se_continue",    "SE/se_gacha",
          "SE/se_close",     "SE/se_toggle",       "SE/se_slider",      "SE/se_gacha_shake",
          "SE/se_gacha_cut", "SE/se_gacha_bonus",  "SE/se_worm",        "SE/se_wallet",
          "SE/se_count",     "BGM/bgm_main"})
        EXPECT_TRUE(fs::is_regular_file(kSounds / (std::string(path) + ".sound.json"))) << path;
}

TEST(GameSounds, TheMusicIsAnEightBarLoopAt110Bpm) {
    Recipe bgm = LoadRecipe((kSounds / "BGM/bgm_main.sound.json").string());
    EXPECT_TRUE(bgm.loop);
    // 32 beats of 60/110 s each, about 17.45 s.
    EXPECT_NEAR(bgm.length, 8 * 4 * 60.0 / 110, 1e-9);
}

}  // namespace
}  // namespace synth
