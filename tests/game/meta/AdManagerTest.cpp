// The ad gate over the desktop SDK stand-in: one answer per rewarded video, the failed-video
// tip, and the stage rule in front of the interstitial.
#include <gtest/gtest.h>

#include <string>

#include "game/data/GameDataManager.h"
#include "game/lang/LanguageTool.h"
#include "game/meta/AdManager.h"
#include "game/ui/UITip.h"
#include "sdk/KelvixUtils.h"
#include "sdk/StaticOnlineParams.h"
#include "tests/game/meta/AdTestWorld.h"

namespace {

using meta_test::AdTestWorld;

struct VideoCase {
    const char* fill;
    bool rewarded;
};

TEST(AdManager, RewardedVideoAnswersOnceAndAFailureShowsTheTipFirst) {
    for (VideoCase c : {VideoCase{"fill", true}, VideoCase{"closeearly", false}, VideoCase{"failshow", false},
                        VideoCase{"nofill", false}}) {
        SCOPED_TRACE(c.fill);
        AdTestWorld w(c.fill);
        w.StepSeconds(1);  // the stand-in has loaded a video, or given up
        AdManager* ads = AdManager::Instance();
        ASSERT_NE(ads, nullptr) << "the gate sits on the persistent service object";
        EXPECT_EQ(ads->IsLoadedRewardVideo(), std::string(c.fill) != "nofill");

        UITip* tip = w.world.FindObjectOfType<UITip>();
        ASSERT_NE(tip, nullptr);
        int answers = 0;
        bool answer = false, tipShownAtAnswer = false;
        ads->ShowRewardVideo("Main_coin", [&](bool rewarded) {
            ++answers;
            answer = rewarded;
            tipShownAtAnswer = tip->isShow;
        });
        ASSERT_TRUE(w.StepUntil([&] { return answers > 0; }, 300));
        EXPECT_EQ(answer, c.rewarded);
        EXPECT_EQ(tipShownAtAnswer, !c.rewarded)
            << "a refused reward is explained before the caller hears of it";
        if (!c.rewarded) {
            EXPECT_EQ(tip->Text_tip->text, LanguageTool::GetLanguageValue("ADError"));
            EXPECT_NE(tip->Text_tip->text, "ADError") << "the language table's text, not its key";
        }
        w.StepSeconds(3);  // the advertisement's close and the next load are over
        EXPECT_EQ(answers, 1);
        EXPECT_FALSE(tip->isShow) << "the tip went away and was not shown again";
    }
}

TEST(AdManager, InterstitialIsAskedForOnlyPastTheFirstStages) {
    // IV1_PreTimesN is 2 by default: stages up to 3 ask for nothing, from 4 on the pacing
    // rules hear of every stage end (each one counts as an opportunity).
    for (int stage : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(stage);
        AdTestWorld w;
        ASSERT_EQ(StaticOnlineParams::Current().IV1_PreTimesN_OnlineParam.IntValue(), 2);
        GameDataManager::GameData().stage = stage;
        AdManager::Instance()->ShowInterstitial();
        EXPECT_EQ(KelvixUtils::GetPlayerPrefsIntByKey("IV1ReachTimes", 0), stage >= 4 ? 1 : 0);
    }
}

TEST(AdManager, BrokenPacingValueCountsAsTheBuiltInOneWithAWarningNamingIt) {
    AdTestWorld w;
    StaticOnlineParams::Current().IV1_PreTimesN_OnlineParam.InitValue("two");
    GameDataManager::GameData().stage = 10;
    EXPECT_NO_THROW(AdManager::Instance()->ShowInterstitial()) << "the way on to the next stage stays open";
    EXPECT_EQ(KelvixUtils::GetPlayerPrefsIntByKey("IV1ReachTimes", 0), 1) << "paced as with the built-in 2";
    EXPECT_TRUE(w.LoggedContaining("online parameter IV1_PreTimesN: \"two\" is not a whole number"));
}

}  // namespace
