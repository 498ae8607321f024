#pragma once
// The ad positions the game reports with its ad events ("ad_position").
struct SDKCommonConst {
    static constexpr const char* stage_end = "stage_end";            // the interstitial after a result
    static constexpr const char* Main_coin = "Main_coin";            // the video offer on the gacha screen
    static constexpr const char* failure_reborn = "failure_reborn";  // continue after a failure
    static constexpr const char* Finish_game_coin = "Finish_game_coin";  // multiplied result coins
    static constexpr const char* Finish_clothes = "Finish_clothes";      // an avatar offered on the result
    static constexpr const char* SkinList_adGet =
        "SkinList_adGet";  // an avatar obtained by video in the list
};
