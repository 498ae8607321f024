#pragma once
// The ad position reported with a rewarded video's events; only ClickPlace is read.
#include <string>
#include <utility>

struct KelvixVideoPlace {
    std::string ClickPlace;
    std::string ShowPlace;
    std::string RewardPlace;

    KelvixVideoPlace(std::string clickPlace, std::string showPlace, std::string rewardPlace)
        : ClickPlace(std::move(clickPlace)),
          ShowPlace(std::move(showPlace)),
          RewardPlace(std::move(rewardPlace)) {}
};
