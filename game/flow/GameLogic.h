#pragma once
// The game's reward and cost formulas. Integer arithmetic: every division truncates.

class GameLogic {
public:
    // Coins paid for each coin picked up during the climb, whatever the stage.
    static int CalcStageCoin(int stage);
    // Coins paid for clearing a stage: two more every three stages, from 5 up to 50.
    static int CalcResultCoin(int stage);
    // Price of one gacha draw once the player owns ownCount gacha avatars.
    static int CalcGachaCost(int ownCount);
    // Coins offered for a rewarded video at the gacha, capped at 300.
    static int GachaAdReward(int adCount, int gachaCount);
};
