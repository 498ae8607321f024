#pragma once
// The analytics entries of SDKUtilityTool, the game's door to the SDK layer: the stage flow
// reports stage start, result and time, and the reward buttons their offers. SDKUtilityTool
// (sdk/) derives from this class, so SDKUtilityTool::GameStartLogEvent(3) is the call.
#include <string>

#include "sdk/analytics/RewardAdPointType.h"

class SDKUtilityToolAnalytics {
public:
    static void GameStartLogEvent(int curLevelValue);
    static void GameSuccessLogEvent(int curLevelValue);
    static void GameFailureLogEvent(int curLevelValue);
    // The time sent is measured from the stage's start; `curLevelTime` is not used.
    static void GameTimeLogEvent(int curLevelValue, float curLevelTime);
    static void RewardAdBtnLogEvent(const std::string& posInfo);
    // Only RewardAdBtn is reported ("rv_ad_button_show").
    static void RewardAdLogEvent(RewardAdPointType type, const std::string& posInfo);
    static void TenjinLogEvent(const std::string& eventName);
    static void EvaluationLogEvent() {}
};
