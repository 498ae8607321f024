#include "game/flow/GameLogic.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// n² times 30, or times 40 once n passes 4: the steep part of the cost and reward curves. In
// 64 bits, with n held where the result already passes any int, so that no count read from a
// record can overflow it.
int64_t SquareStep(int n) {
    const int64_t m = std::clamp<int64_t>(n, -100'000, 100'000);
    return m * m * (m > 4 ? 40 : 30);
}

int ToInt(int64_t n) {
    return static_cast<int>(
        std::clamp<int64_t>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int GameLogic::CalcStageCoin(int /*stage*/) { return 1; }

int GameLogic::CalcResultCoin(int stage) { return std::min(50, stage / 3 * 2 + 5); }

int GameLogic::CalcGachaCost(int ownCount) { return ToInt(SquareStep(ownCount) + 30); }

int GameLogic::GachaAdReward(int adCount, int gachaCount) {
    int a = std::max(1, gachaCount - 2);
    return ToInt(std::min<int64_t>(300, SquareStep(a) + 20 * int64_t{adCount} + 40));
}
