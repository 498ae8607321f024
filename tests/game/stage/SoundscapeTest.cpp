// What a player hears through a stage: the music from the title on, and the effects of the
// climb, a hit, the continue offer, the fail, a coin, the goal and the result's reward, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundManager.h"
#include "game/climb/Girl.h"
#include "game/meta/ContinueDialogManager.h"
#include "tests/game/stage/StageTestWorld.h"

namespace {

using stage_test::StageTestWorld;

// The effects started, by clip name, without the climbing ticks and with a run of one effect
// (the coins landing one after another) heard as one.
struct Heard {
    std::vector<std::string> effects;
    explicit Heard(SoundManager& sound) {
        sound.onPlay.AddListener([this](const std::string& name) {
            if (name.rfind("se_climb_", 0) == 0) return;
            if (effects.empty() || effects.back() != name) effects.push_back(name);
        });
    }
};

SoundManager& Sound(StageTestWorld& w) { return *w.world.FindObjectOfType<SoundManager>(); }

void ExpectTheMusic(StageTestWorld& w) {
    EXPECT_EQ(Sound(w).BGMFilePath(), "Sounds/BGM/bgm_main");
    ASSERT_NE(Sound(w).BGMSource(), nullptr);
    EXPECT_TRUE(Sound(w).BGMSource()->isPlaying());
    EXPECT_TRUE(Sound(w).BGMSource()->loop);
}

TEST(Soundscape, AHitPastTheMarkTheOfferDeclinedAndTheFailScreen) {
    StageTestWorld w;
    w.StartAds();
    w.LoadMain(1);
    Heard heard(Sound(w));
    ExpectTheMusic(w);
    w.game->climbingSpeed = 8;
    w.game->OnBeginStage();
    ASSERT_TRUE(w.ClimbTo(0.4f));
    w.HitRoot();
    ASSERT_TRUE(
        w.StepUntil([&] { return w.world.FindObjectOfType<ContinueDialogManager>() != nullptr; }, 120));
    w.world.FindObjectOfType<ContinueDialogManager>()->OnNo();
    w.Step(5);
    EXPECT_EQ(heard.effects, (std::vector<std::string>{"se_start", "se_hit", "se_continue", "se_fail"}));
    ExpectTheMusic(w);
}

// She slips down out of the screen: the fail screen's sound, no hit.
TEST(Soundscape, AFrameOutFailsWithoutAHit) {
    StageTestWorld w;
    w.LoadMain(1);
    Heard heard(Sound(w));
    w.game->climbingSpeed = 12;
    w.game->fallSpeed = -20;
    w.game->OnBeginStage();
    ASSERT_TRUE(w.ClimbTo(0.6f));
    w.girl->ChangeGirlState(GirlState::Slip);
    w.Press(StageTestWorld::Field);
    ASSERT_TRUE(w.StepUntil([&] { return w.game->CurrentState() == GameState::Fail; }, 120));
    w.Step(5);
    EXPECT_EQ(heard.effects, (std::vector<std::string>{"se_start", "se_fail"}));
}

TEST(Soundscape, ACoinTheGoalAndTheRewardIntoTheWallet) {
    StageTestWorld w;
    w.LoadMain(1);
    Heard heard(Sound(w));
    w.game->climbingSpeed = 24;
    w.game->OnBeginStage();
    w.Step(10);
    engine::GameObject* coin = engine::GameObject::Create("Coin");
    coin->transform()->SetPosition(w.girl->transform()->position());
    coin->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
    w.StepSeconds(1.5f);  // the coin flies into the wallet
    ASSERT_TRUE(w.StepUntil([&] { return w.game->CurrentState() == GameState::Result; }, 900));
    w.StepSeconds(1.2f);
    w.world.Find("Canvas/Result/PlainButton")->GetComponent<engine::Button>()->Press();
    w.StepSeconds(2);
    EXPECT_EQ(heard.effects, (std::vector<std::string>{"se_start", "se_coin", "se_wallet", "se_goal",
                                                       "se_count", "se_wallet"}));
    ExpectTheMusic(w);
}

}  // namespace
