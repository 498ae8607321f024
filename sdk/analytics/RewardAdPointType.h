#pragma once
// The moments of a reward-ad offer that the stage flow reports; only the button's appearance
// (RewardAdBtn) is sent.
#include <cstdint>

enum class RewardAdPointType : int32_t {
    RewardAdShow = 0,
    RewardAdBtn = 1,
    RewardAdClick = 2,
};
