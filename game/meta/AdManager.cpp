#include "game/meta/AdManager.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/data/GameDataManager.h"
#include "game/lang/LanguageTool.h"
#include "game/ui/Utils.h"
#include "sdk/KelvixOnlineParam.h"
#include "sdk/SDKUtilityTool.h"
#include "sdk/StaticOnlineParams.h"

RADISH_COMPONENT(AdManager, engine::Component) { t.Method("ShowInterstitial", &AdManager::ShowInterstitial); }

void AdManager::ShowRewardVideo(const std::string& adPos, ActionBool callback) {
    // The SDK layer has two answers; whichever comes first is the requester's only one.
    auto answer = std::make_shared<ActionBool>(ActionExtensions::OrEmpty(std::move(callback)));
    auto once = [answer](bool rewarded) {
        if (!*answer) return;
        ActionBool run = std::move(*answer);
        *answer = nullptr;
        run(rewarded);
    };
    SDKUtilityTool::PlayRewardAd(
        adPos, [once] { once(true); },
        [once] {
            if (Utils* utils = Utils::Instance())
                utils->ShowTip(LanguageTool::GetLanguageValue("ADError"));
            else
                engine::Log::Error("AdManager: no Utils to show the \"ADError\" tip");
            once(false);
        });
}

bool AdManager::IsLoadedRewardVideo() const { return SDKUtilityTool::IsReadyRewardAd(); }

void AdManager::ShowInterstitial() {
    int preTimes = 0;
    try {
        preTimes = StaticOnlineParams::Current().IV1_PreTimesN_OnlineParam.IntValue();
    } catch (const KelvixOnlineParamError& e) {
        // A broken remote value reads as the built-in one; should that be broken too, it costs
        // one interstitial, never the way back to the next stage.
        engine::Log::Error(std::string("AdManager: no interstitial: ") + e.what());
        return;
    }
    if (preTimes < GameDataManager::GameData().stage - 1)
        SDKUtilityTool::PlayInterstitialAd(StageEndPlacement, ActionExtensions::EmptyAction());
}
