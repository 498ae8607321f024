// The result screen: the stage advanced and saved, the avatar gauge, the reward buttons and
// the way back to a fresh Main; the rating point at the stage ends.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/host/PlayerPrefs.h"
#include "engine/host/Vibrator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/climb/Girl.h"
#include "game/climb/RadishManager.h"
#include "game/climb/StageProgress.h"
#include "game/data/Const.h"
#include "game/data/GameDataManager.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/flow/GameLogic.h"
#include "game/meta/CoinManager.h"
#include "game/meta/GetAvatarDialogManager.h"
#include "game/stage/AvatarProgress.h"
#include "game/ui/RichTextWithCountUpInt.h"
#include "tests/game/stage/StageTestWorld.h"

namespace {

using stage_test::StageTestWorld;

// Plays `stage` through to the result screen and leaves the world there with no button pressed.
// The coins go into the record before LoadMain, because LoadMain saves that record and Main then
// starts from it. The high climbing speed keeps the climb within the 900 frames. A failed ASSERT
// here returns only from this helper, so the calling test still runs on.
void ReachResult(StageTestWorld& w, int stage, int coins) {
    GameDataManager::GameData().coin = coins;
    w.LoadMain(stage);
    w.game->climbingSpeed = 24;
    w.game->OnBeginStage();
    ASSERT_TRUE(w.StepUntil([&] { return w.game->CurrentState() == GameState::Result; }, 900));
}

// Counts the objects whose name begins with "StageFlyingCoin"; rfind with position 0 matches only
// at the start, so a suffix on the name does no harm.
int FlyingCoins(StageTestWorld& w) {
    int n = 0;
    w.world.ForEachObject(false, [&](engine::GameObject& go) {
        if (go.name().rfind("StageFlyingCoin", 0) == 0) ++n;
        return true;
    });
    return n;
}

// The path has to name an object that exists and carries a Text, since neither lookup is checked.
// Tests that expect an object to be absent ask world.Find instead.
std::string Text(StageTestWorld& w, const char* path) {
    return w.world.Find(path)->GetComponent<engine::Text>()->text;
}

TEST(Result, TheStageIsAdvancedAndSavedBeforeAnyButton) {
    StageTestWorld w;
    ReachResult(w, 10, 100);
    // Dropping the record from memory makes the next GameData() read the file, so the checks below
    // see what was saved and not what was merely set.
    GameDataManager::Unload();  // as a player who quits here
    EXPECT_EQ(GameDataManager::GameData().stage, 11);
    // Still the 100 coins the stage began with: the clear saves the new stage, while the reward of
    // 11 waits for a button.
    EXPECT_EQ(GameDataManager::GameData().coin, 100);
    EXPECT_EQ(Text(w, "Canvas/Result/AdRewardText"), "+33") << "3 x the stage 10 reward of 11";
    // The plain reward counts up on screen, so its final text is read only after the count has had
    // time to end.
    w.StepSeconds(1.1f);
    EXPECT_EQ(Text(w, "Canvas/Result/RewardText"), "+11");
}

// Sheets of another version: from stage 8 on the stage names a block whose template is not
// shipped. A save record at stage 9 still starts and plays, at stage 7; the record keeps stage 9
// until the clear, which saves the stage after the one played.
TEST(Result, ASavedStageThatCannotBeBuiltPlaysTheStageBelowIt) {
    StageTestWorld w;
    // The constructor has already filled these sheets, so the rows are appended: the row for stage
    // 1 still serves stages 1 to 7, and the new one takes over from stage 8. This has to come
    // before LoadMain, which builds the stage from them.
    auto& sheets = SpreadsheetDataManager::Instance()->dataDictionary;
    auto broken = std::make_shared<StageData>();
    broken->id = 2;
    broken->stage = 8;
    // Block 1 is the good one from the fixture and block 2 is the one added below, so a single bad
    // block is enough to rule out the whole stage.
    broken->stageBlockIds = "1,2";
    broken->blockCount = 0;
    sheets[Const::StageDataSheet].push_back(broken);
    auto missing = std::make_shared<StageBlockData>();
    missing->id = 2;
    missing->templateName = "NotShipped";
    sheets[Const::StageBlockDataSheet].push_back(missing);

    w.LoadMain(9);
    EXPECT_EQ(w.radish->Stage(), 7);
    EXPECT_EQ(w.game->stageProgress->currentText->text, "7");
    EXPECT_TRUE(w.LoggedContaining("stage 9 cannot be built"));
    EXPECT_EQ(GameDataManager::GameData().stage, 9) << "the record is not changed by the choice";

    w.game->climbingSpeed = 24;
    w.game->OnBeginStage();
    ASSERT_TRUE(w.StepUntil([&] { return w.game->CurrentState() == GameState::Result; }, 900));
    GameDataManager::Unload();
    // Stage 7 was played, so 7 + 1 = 8 is saved, although the record held 9 before the clear.
    EXPECT_EQ(GameDataManager::GameData().stage, 8) << "the stage after the one cleared";
    // The reward also follows the stage played, 7, and not the 9 in the record.
    EXPECT_EQ(Text(w, "Canvas/Result/AdRewardText"), "+" + std::to_string(3 * GameLogic::CalcResultCoin(7)));
}

// The gauge covers the span between two stage-clear avatars, which the fixture puts at stages 5,
// 10 and 20. It starts at the share reached before this clear and ends at the share after it.
// Stage 10: (9 - 5) / 5 = 80 % to (10 - 5) / 5 = 100 %. Stage 11 opens a new span: (10 - 10) / 10
// = 0 % to 1 / 10 = 10 %. Stage 3 counts from zero: 2 / 5 to 3 / 5. Past stage 20 no avatar is
// left to earn, so there is no gauge.
TEST(Result, TheGaugeRunsTowardsTheNextStageClearAvatar) {
    struct Case {
        int stage;
        const char* from;
        const char* to;
        bool shown;
    } cases[] = {{10, "80%", "100%", true},
                 {11, "0%", "10%", true},
                 {3, "40%", "60%", true},
                 {20, "90%", "100%", true},
                 {21, "", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        StageTestWorld w;
        ReachResult(w, c.stage, 0);
        engine::GameObject* gauge = w.world.Find("Canvas/Result/AvatarProgress/Gauge");
        EXPECT_EQ(gauge != nullptr, c.shown);
        // With no gauge there is no percent text either, and Text() would look up a missing
        // object.
        if (!c.shown) continue;
        EXPECT_EQ(Text(w, "Canvas/Result/AvatarProgress/Percent"), c.from);
        w.StepSeconds(1.1f);
        EXPECT_EQ(Text(w, "Canvas/Result/AvatarProgress/Percent"), c.to);
    }
}

// Stage 3 of the way from the start to the stage-5 costume: the gauge rises from 40 % to 60 %
// with one pulse each time the percent it shows goes up, and none once it has stopped.
TEST(Result, TheGaugePulsesForEveryNewPercent) {
    StageTestWorld w;
    ReachResult(w, 3, 0);
    auto pulses = std::make_shared<engine::RecordingVibrationSink>();
    // The sink is swapped only after the result is reached, so vibrations of the climb are not
    // counted.
    auto previous = engine::Vibrator::SetSink(pulses);
    // The list starts with the percent already on screen and grows only when the text changes, so
    // its size minus one is the number of rises.
    std::vector<std::string> shown{Text(w, "Canvas/Result/AvatarProgress/Percent")};
    for (int frame = 0; frame < 90; ++frame) {
        w.Step();
        std::string now = Text(w, "Canvas/Result/AvatarProgress/Percent");
        if (now != shown.back()) shown.push_back(now);
    }
    // The earlier sink goes back before the checks, so the recording ends with the frames that
    // were watched.
    engine::Vibrator::SetSink(previous);
    EXPECT_EQ(shown.front(), "40%");
    EXPECT_EQ(shown.back(), "60%");
    EXPECT_GT(shown.size(), 5u) << "it rises over several frames";
    EXPECT_EQ(pulses->requests.size(), shown.size() - 1) << "a pulse for every rise of the percent";
}

// One way of leaving the result screen: the advertisement answer, the button pressed, the stage
// cleared and what should follow from them.
struct PayCase {
    const char* fill;
    const char* button;
    int stage;
    // Multiplies the stage's reward: 3 for a video watched to the end, 1 for the plain button and
    // also for a video that failed to show.
    int magnification;
    // Coins seen flying to the wallet; the tripled payment sends 10, a single one 5.
    int flying;
    bool offersAvatar;
};

class ResultPayment : public testing::TestWithParam<PayCase> {};

TEST_P(ResultPayment, PaysSavesThenOffersTheAvatarAndReloadsMain) {
    const PayCase& c = GetParam();
    StageTestWorld w(c.fill);
    // A video has to be loaded before the result, or the ad button would have nothing to show.
    w.StartAds();
    ReachResult(w, c.stage, 100);
    const int reward = GameLogic::CalcResultCoin(c.stage) * c.magnification;
    engine::Button* button = w.world.Find(c.button)->GetComponent<engine::Button>();
    button->Press();
    // Stops at the first change of the wallet, so the check after it would catch a payment made in
    // parts or with the wrong factor.
    ASSERT_TRUE(w.StepUntil([&] { return CoinManager::Instance()->OwnCoin() != 100; }, 300));
    EXPECT_EQ(CoinManager::Instance()->OwnCoin(), 100 + reward);
    EXPECT_EQ(GameDataManager::GameData().coin, 100 + reward) << "saved with the payment";
    EXPECT_EQ(FlyingCoins(w), c.flying);
    // The second press comes while the screen is still up, and must leave the wallet as it is.
    button->Press();
    w.Step();
    EXPECT_EQ(CoinManager::Instance()->OwnCoin(), 100 + reward) << "one payment per result";

    // This reference turns false once the paying scene's manager is destroyed. Without it the wait
    // below could be met by the old GameManager, and w.game itself must not be used after the
    // reload.
    engine::Ref<GameManager> paying(w.game);
    if (c.offersAvatar) {
        ASSERT_TRUE(
            w.StepUntil([&] { return w.world.FindObjectOfType<GetAvatarDialogManager>() != nullptr; }, 300))
            << "coins arrive, 1.5 s, then the stage's costume is offered";
        w.Step();
        auto* offer = w.world.FindObjectOfType<GetAvatarDialogManager>();
        offer->OnYes();
        // A failed coin video leaves none loaded: the tip, the offer stays, "No thanks" leads on.
        if (!offer->isHiding) offer->OnNo();
    }
    ASSERT_TRUE(w.StepUntil([&] { return !paying && w.world.FindObjectOfType<GameManager>(); }, 900))
        << "then a fresh Main";
    w.Step();  // its Start dresses the climber
    // Read from the file again, so the coins, stage and avatar checked here are the ones that
    // survive a restart.
    GameDataManager::Unload();
    const GameData& data = GameDataManager::GameData();
    EXPECT_EQ(data.coin, 100 + reward);
    EXPECT_EQ(data.stage, c.stage + 1);
    // Stage 10 earns avatar 3; the video watched (the stand-in's "fill") owns it and she wears it.
    AvatarData earned;
    // Only the id is filled in; that is enough for HasAvatar to find the avatar in the record.
    earned.id = 3;
    const bool taken = c.offersAvatar && std::string(c.fill) == "fill";
    EXPECT_EQ(data.HasAvatar(earned), taken);
    EXPECT_EQ(data.avatarId, taken ? 3 : 1);
    EXPECT_EQ(w.world.FindObjectOfType<Girl>()->AvatarId(), data.avatarId)
        << "the next stage's climber wears it";
}

// Stage 10 pays 11, so the wallet ends at 100 + 33 = 133 with the video and 100 + 11 = 111 when it
// fails to show. Stage 11 lies between the avatars of stages 10 and 20, so nothing is offered
// there.
INSTANTIATE_TEST_SUITE_P(Stage, ResultPayment,
                         testing::Values(PayCase{"fill", "Canvas/Result/AdButton", 10, 3, 10, true},
                                         PayCase{"failshow", "Canvas/Result/AdButton", 10, 1, 5, true},
                                         PayCase{"fill", "Canvas/Result/PlainButton", 11, 1, 5, false}),
                         [](const auto& info) {
                             // Test names may hold only letters and digits, so the button's path
                             // is cut down to "Ad" or "Plain". The cases become fillAd10,
                             // failshowAd10 and fillPlain11, which must stay distinct.
                             return std::string(info.param.fill) +
                                    (std::string(info.param.button).find("Ad") != std::string::npos
                                         ? "Ad"
                                         : "Plain") +
                                    std::to_string(info.param.stage);
                         });

// The first call only counts. The second brings the count to 2 and sets Evaluation to 1, and the
// third changes nothing, so the count stays at 2 however many stages follow.
TEST(StageEnd, TheSecondStageEndOfAnInstallationReachesTheRatingPointThenCountingStops) {
    StageTestWorld w;
    w.LoadMain(1);
    struct Expected {
        int count, firstGame, evaluation;
    } expected[] = {{1, 1, 0}, {2, 1, 1}, {2, 1, 1}};
    for (const Expected& e : expected) {
        w.game->CheckEvaluation();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayGameCount"), e.count);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstGame"), e.firstGame);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Evaluation"), e.evaluation);
    }
}

TEST(StageEnd, AFailCountsAsAStageEnd) {
    StageTestWorld w;
    w.LoadMain(1);
    w.game->OnBeginStage();
    w.Step(5);
    ASSERT_TRUE(w.HitRootAndFail());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayGameCount"), 1);
}

// The gacha badge needs both the price of a draw and an avatar left to draw: 29 coins are one
// short, 30 are enough, and 1000 are no use once avatars 4 and 6, the fixture's gacha avatars, are
// owned. Ids put straight into the list do not raise the new-avatar badge; AddAvatar does.
TEST(Badges, NewAvatarAndGachaBadgesFollowTheRecordAndTheWallet) {
    struct Case {
        int coins;
        bool newAvatar;
        bool ownAllGacha;
        bool gachaBadge;
    } cases[] = {{29, false, false, false}, {30, true, false, true}, {1000, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        StageTestWorld w;
        GameData& data = GameDataManager::GameData();
        data.coin = c.coins;  // the first draw costs 30
        AvatarData stageClear;
        stageClear.id = 2;
        if (c.newAvatar) data.AddAvatar(stageClear);
        if (c.ownAllGacha) data.avatarIdList.insert(data.avatarIdList.end(), {4, 6});
        // The record is prepared first, because LoadMain saves it and the scene chooses its badges
        // from it.
        w.LoadMain(1);
        EXPECT_EQ(w.world.Find("Canvas/NewAvatarBadge") != nullptr, c.newAvatar);
        EXPECT_EQ(w.world.Find("Canvas/GachaBadge") != nullptr, c.gachaBadge);
    }
}

}  // namespace
