#pragma once
// The game's one gate to advertisements: every rewarded video and interstitial the screens ask
// for passes here on its way to the SDK layer. A rewarded video answers its requester once,
// with true when the reward was earned, or with false after the "ADError" tip was shown.
// Lives on the persistent service object, so every scene has it.
//
//   AdManager::Instance()->ShowRewardVideo("Main_coin", [this](bool rewarded) { ... });
#include <string>

#include "util/ActionExtensions.h"
#include "util/SceneSingleton.h"

class AdManager : public SceneSingleton<AdManager> {
public:
    // The interstitial placement after a stage's result.
    static inline const std::string StageEndPlacement = "stage_end";

    void Awake() override { CheckInstance(); }

    // `adPos` names the placement to the SDK layer and in analytics ("Main_coin",
    // "failure_reborn", ...). `callback` runs exactly once, on the main thread.
    void ShowRewardVideo(const std::string& adPos, ActionBool callback);
    // True when a rewarded video is ready to play.
    bool IsLoadedRewardVideo() const;
    // Asks for a paced interstitial once the player is past the first stages: only when the
    // online parameter IV1_PreTimesN is below the saved stage minus 1.
    void ShowInterstitial();
};
