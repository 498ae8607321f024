// The fail screen names what got her, how far she climbed and her best on the stage.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/host/Host.h"
#include "engine/ui/Text.h"
#include "game/climb/Girl.h"
#include "game/climb/StageProgress.h"
#include "game/data/MelvraStorageManager.h"
#include "game/data/StageBest.h"
#include "game/lang/LanguageManager.h"
#include "game/stage/FailScreen.h"
#include "tests/game/stage/StageTestWorld.h"

namespace {

using stage_test::StageTestWorld;

// The stage world with the shipped English words.
struct FailWorld : StageTestWorld {
    // The language is forced before the manager is added, so English is already set when it
    // starts. Its object must survive scene loads, because FailAt loads the stage afterwards.
    FailWorld() {
        engine::Host::SetDeviceLanguageOverride("en");
        engine::GameObject* language = engine::GameObject::Create("Language");
        engine::DontDestroyOnLoad(language);
        language->AddComponent<LanguageManager>();
    }
    ~FailWorld() { engine::Host::SetDeviceLanguageOverride(""); }

    // A missing text object gives a marker string, so the comparison fails with readable words
    // instead of a null pointer.
    std::string Shown(const char* text) {
        engine::GameObject* go = world.Find(std::string("Canvas/Fail/") + text);
        return go ? go->GetComponent<engine::Text>()->text : "(no fail screen)";
    }
    // A climb to `progress` and a fail by `cause`, then the fail screen.
    void FailAt(float progress, FailCause cause) {
        LoadMain(7);
        game->climbingSpeed = 8;
        game->OnBeginStage();
        ASSERT_TRUE(ClimbTo(progress));
        // The hand and the fall need a set-up of their own; root, bird, thrown and worm go through
        // Hit with the cause passed on.
        switch (cause) {
            case FailCause::FarmHand:
                girl->Grabbed(engine::GameObject::Create("Hand")->transform());
                break;
            case FailCause::Fall:
                // She has to be slipping before the press, or the touch would make her cling. The
                // high fall speed takes her out of the screen within the 200 frames allowed below.
                girl->ChangeGirlState(GirlState::Slip);
                game->fallSpeed = -40;
                Press(Field);
                break;
            default:
                Hit(cause);
        }
        ASSERT_TRUE(StepUntil([&] { return world.Find("Canvas/Fail") != nullptr; }, 200));
    }
};

TEST(FailScreen, NamesWhatGotHerForEachKindOfFail) {
    // Four causes share the type RadishRootHit, so the type can't choose the words. The table
    // checks that the cause is kept beside it.
    struct Case {
        FailCause cause;
        FailType type;
        const char* words;
    } cases[] = {
        {FailCause::Root, FailType::RadishRootHit, "Bonk! A root got you."},
        {FailCause::Bird, FailType::RadishRootHit, "A bird knocked you off!"},
        {FailCause::Thrown, FailType::RadishRootHit, "Ouch! Something thrown hit you."},
        {FailCause::Worm, FailType::RadishRootHit, "A worm bumped you off!"},
        {FailCause::FarmHand, FailType::Grabbed, "A farmhand caught you!"},
        {FailCause::Fall, FailType::FrameOut, "You fell off!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        FailWorld w;
        // Below the continue mark, so the screen comes at once; a fall needs the ground out of view.
        ASSERT_NO_FATAL_FAILURE(w.FailAt(c.cause == FailCause::Fall ? 0.33f : 0.2f, c.cause));
        EXPECT_EQ(w.game->Failure(), c.type);
        EXPECT_EQ(w.game->Cause(), c.cause);
        EXPECT_EQ(w.Shown("Cause"), c.words);
        // Stage 7 is the one FailAt loads. A fresh world per row means no earlier best is in the
        // way, so the stored best equals this climb and can stand in for the percent on screen.
        const std::optional<int> percent = StageBest::Load(7);
        ASSERT_TRUE(percent) << "the first fail of the stage is its best";
        // Where she is when it ends: a fall loses height first.
        if (c.cause == FailCause::Fall) {
            EXPECT_LT(*percent, 33);
        } else {
            // A margin of 2 because the climb moves in whole frames and passes the target slightly
            // before the hit.
            EXPECT_NEAR(*percent, 20, 2);
        }
        EXPECT_EQ(w.Shown("Climbed"), "You climbed " + std::to_string(*percent) + "%!");
    }
}

TEST(FailScreen, ShowsTheBestOfTheStageAndANewBestWhenBeaten) {
    FailWorld w;
    ASSERT_NO_FATAL_FAILURE(w.FailAt(0.2f, FailCause::Root));
    // Without a stored best this gives -1, which can't match the screen and so fails the
    // comparison without reading an empty value.
    const int first = StageBest::Load(7).value_or(-1);
    EXPECT_EQ(w.Shown("Climbed"), "You climbed " + std::to_string(first) + "%!");
    EXPECT_EQ(w.Shown("Best"), "Best: " + std::to_string(first) + "%") << "the first fail is the best so far";

    ASSERT_NO_FATAL_FAILURE(w.FailAt(0.3f, FailCause::Root));
    const int second = StageBest::Load(7).value_or(-1);
    // Has to hold before the next check, since the words for a new best are due only when the
    // second climb is higher.
    ASSERT_GT(second, first);
    EXPECT_EQ(w.Shown("Best"), "New best: " + std::to_string(second) + "%!");

    ASSERT_NO_FATAL_FAILURE(w.FailAt(0.1f, FailCause::Root));
    EXPECT_EQ(w.Shown("Best"), "Best: " + std::to_string(second) + "%") << "a lower climb keeps the best";
    // The best must still read back after the reset, so it can't live only in what the reset
    // drops. Stage 8 has none, which shows that bests are kept per stage.
    MelvraStorageManager::Reset();
    EXPECT_EQ(StageBest::Load(7), second);
    EXPECT_EQ(StageBest::Load(8), std::nullopt);
}

TEST(FailScreen, PercentIsTheWholePercentClimbed) {
    // Parts of a percent are dropped, so 0.999 gives 99 and 100 is kept for the full climb. 0.35f
    // is stored slightly below 0.35 and must still give 35, not 34. Values outside 0 to 1 are held
    // at the ends: -0.2 gives 0 and 1.3 gives 100.
    const std::pair<float, int> cases[] = {{0, 0},   {0.35f, 35}, {0.999f, 99},
                                           {1, 100}, {-0.2f, 0},  {1.3f, 100}};
    for (auto [progress, percent] : cases) EXPECT_EQ(FailScreen::PercentOf(progress), percent) << progress;
}

}  // namespace
