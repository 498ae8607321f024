#include "game/flow/GameLogic.h"

#include <algorithm>

namespace {

// n² times 30, or times 40 once n passes 4: the steep part of the cost and reward curves.
int SquareStep(int n) {
    return n * n * (n > 4 ? 40 : 30);
}

}  // namespace

int GameLogic::CalcStageCoin(int /*stage*/) {
    return 1;
}

int GameLogic::CalcResultCoin(int stage) {
    return std::min(50, stage / 3 * 2 + 5);
}

int GameLogic::CalcGachaCost(int ownCount) {
    return SquareStep(ownCount) + 30;
}

int GameLogic::GachaAdReward(int adCount, int gachaCount) {
    int a = std::max(1, gachaCount - 2);
    return std::min(300, SquareStep(a) + 20 * adCount + 40);
}
