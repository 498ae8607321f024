#pragma once
// The leaderboard service. The game's platforms have none: every operation does nothing, and
// the player is never authenticated.
#include <cstdint>
#include <string>

#include "sdk/base/KelvixSingletonComponent.h"

class LeaderBoards : public Kelvix::GameLogic::KelvixSingletonComponent<LeaderBoards> {
public:
    bool isAuthenticatedToGameCenter = false;

    void init() {}
    void AuthenticateToGameCenter() {}
    void ReportScore(int64_t /*score*/, const std::string& /*leaderboardID*/) {}
    void ShowLeaderboard() {}
};
