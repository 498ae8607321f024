/*
 * Forwards the game's ad calls to the KelvixSDKManager singleton, moving the callbacks along; only
 * PlayRewardAd decides something itself, with a preference switch that bypasses the manager.
 */
#include "sdk/SDKUtilityTool.h"

#include "engine/host/PlayerPrefs.h"
#include "sdk/KelvixSDKManager.h"

void SDKUtilityTool::PlayInterstitialAd(const std::string& adPos, std::function<void()> callback) {
    KelvixSDKManager::Instance()->PlayInterstitialAd(adPos, std::move(callback), IVType::IV1);
}

void SDKUtilityTool::PlayRewardAd(const std::string& posInfo, std::function<void()> rewardSuccCallback,
                                  std::function<void()> rewardFailedCallback) {
    // Not prefixed: the debug panel's own switch.
    if (engine::PlayerPrefs::GetInt("NoAD", 0) == 1) {
        // The callback runs before this call returns, so a caller must be ready for it at once.
        if (rewardSuccCallback) rewardSuccCallback();
        return;
    }
    KelvixSDKManager::Instance()->PlayRewardAd(posInfo, std::move(rewardSuccCallback),
                                               std::move(rewardFailedCallback));
}

bool SDKUtilityTool::IsReadyRewardAd() { return KelvixSDKManager::Instance()->IsReadyRewardAd(); }
