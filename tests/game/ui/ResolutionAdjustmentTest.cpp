/*
 * A component times the frames of a run and, if their median shows a slow device, stores a scale
 * factor a fifth smaller and draws at that size. The factor lives in storage and is applied again
 * at the next start, so slow starts add up until half of the run's first size is reached. The
 * tests feed fixed frame times and then read the stored factor and the screen size. The screen is
 * static, so each test that changes it holds a ScreenAt.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "game/data/LocalCacheManager.h"
#include "game/data/MelvraStorageManager.h"
#include "game/ui/ResolutionAdjustment.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Screen;
constexpr auto kSettings = MelvraStorageFilename::Settings_Data;

struct ScreenAt {
    ScreenAt(int w, int h) { Screen::SetSize(w, h); }
    // Both parts are undone: the resolution that the component set on top of the screen, and the
    // screen size itself.
    ~ScreenAt() {
        Screen::ClearResolution();
        Screen::SetSize(750, 1334);
    }
};

// One start of the game on `world`: the component runs `frames` frames of `dt`, then its scene ends.
void StartOnce(engine::World& world, float dt, int frames, bool isLoadOnly = false) {
    world.System<engine::RenderSystem>().enabled = false;  // the screen size is the test's
    engine::GameObject* go = engine::GameObject::Create("ResolutionAdjustment");
    go->AddComponent<ResolutionAdjustment>()->isLoadOnly = isLoadOnly;
    for (int i = 0; i < frames; ++i) world.RunFrame(dt);
    // Destroyed at once, as no further frame is run here; a second start in the same world then
    // has only its own component.
    engine::DestroyImmediate(go);
}

// The frame times are sorted and the one at index n / 2 is taken. {0.01, 0.5, 0.02} gives 0.02 and
// so 50 frames a second, where unsorted it would give 2. A single long frame hardly counts, and an
// empty list gives 0 instead of dividing by zero.
TEST(ResolutionAdjustment, TheMiddleFrameTimeGivesTheFrameRate) {
    EXPECT_FLOAT_EQ(ResolutionAdjustment::MedianFramesPerSecond(std::vector<float>(90, 0.025f)), 40);
    EXPECT_FLOAT_EQ(ResolutionAdjustment::MedianFramesPerSecond({0.5f, 0.01f, 0.02f, 0.02f}), 50)
        << "index 2 of 4";
    EXPECT_FLOAT_EQ(ResolutionAdjustment::MedianFramesPerSecond({0.01f, 0.5f, 0.02f}), 50);
    EXPECT_FLOAT_EQ(ResolutionAdjustment::MedianFramesPerSecond({}), 0);
}

TEST(ResolutionAdjustment, EachSlowStartDrawsAFifthSmallerFromThenOn) {
    engine::test::TestWorld w;
    ScreenAt screen(1080, 1920);
    StartOnce(w.world, 0.025f, 200);  // 40 frames a second
    EXPECT_FLOAT_EQ(MelvraStorageManager::Load<float>(kSettings, "SavedRate"), 0.8f);
    EXPECT_EQ(Screen::width(), 864);
    EXPECT_EQ(Screen::height(), 1536);

    // The next start of the game: a new run that reads the stored factor.
    Screen::ClearResolution();
    engine::World next;
    next.System<engine::RenderSystem>().enabled = false;
    engine::GameObject* go = engine::GameObject::Create("ResolutionAdjustment");
    go->AddComponent<ResolutionAdjustment>();
    // A single frame is too early for a new measurement, so the size checked next comes from the
    // stored 0.8 applied to the full 1080 x 1920.
    next.RunFrame(0.025f);
    EXPECT_EQ(Screen::width(), 864) << "0.8 of the screen from the start";
    EXPECT_EQ(Screen::height(), 1536);
    for (int i = 0; i < 200; ++i) next.RunFrame(0.025f);
    engine::DestroyImmediate(go);
    EXPECT_NEAR(MelvraStorageManager::Load<float>(kSettings, "SavedRate"), 0.64f, 1e-6f);
    // The factors multiply, 0.8 * 0.8 = 0.64, and the sizes are cut to whole pixels: 691.2 becomes
    // 691 and 1228.8 becomes 1228.
    EXPECT_EQ(Screen::width(), 691);
    EXPECT_EQ(Screen::height(), 1228);
}

TEST(ResolutionAdjustment, AFastDeviceOrALoadOnlyStartMeasuresNothing) {
    engine::test::TestWorld w;
    ScreenAt screen(1080, 1920);
    // 60 frames a second is fast enough to leave everything as it is. The second start runs at 20,
    // which is slow, but isLoadOnly keeps it from measuring.
    StartOnce(w.world, 1.0f / 60, 200);
    StartOnce(w.world, 0.05f, 200, true);
    EXPECT_FALSE(MelvraStorageManager::Exists(kSettings, "SavedRate"));
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
}

TEST(ResolutionAdjustment, NeverBelowHalfTheFirstSizeOfTheRun) {
    engine::test::TestWorld w;
    ScreenAt screen(1080, 1920);
    // Writes the half sizes into the cache by hand, as the lower limits that ChangeResolution
    // reads.
    LocalCacheManager::Save(ResolutionAdjustment::DefaultScreenHalfHeightTag, 960);
    LocalCacheManager::Save(ResolutionAdjustment::DefaultScreenHalfWidthTag, 540);
    struct Case {
        float rate;
        int width, height;
    };
    // 0.3 would give 324 x 576, which is below the limit, so it ends at the same 540 x 960 as 0.5.
    // Each case clears the resolution first, so the rates apply to the full screen and not to the
    // case before.
    for (const Case& c : {Case{0.8f, 864, 1536}, Case{0.5f, 540, 960}, Case{0.3f, 540, 960}}) {
        Screen::ClearResolution();
        ResolutionAdjustment::ChangeResolution(c.rate);
        EXPECT_EQ(Screen::width(), c.width) << c.rate;
        EXPECT_EQ(Screen::height(), c.height) << c.rate;
    }
    // A slow start at the limit does not measure again.
    Screen::SetResolution(540, 960, false);
    StartOnce(w.world, 0.05f, 200);
    EXPECT_FALSE(MelvraStorageManager::Exists(kSettings, "SavedRate"));
}

}  // namespace
