/*
 * Works out which block of stages holds the one being played and gives each marker its stage
 * number and its cleared, current and reward flags. Awake passes on RadishManager's play stage;
 * Initialize fetches the avatar list once and scans it for every marker.
 */
#include "game/climb/AreaProgressManager.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "game/climb/RadishManager.h"
#include "game/data/Const.h"
#include "game/data/Records.h"
#include "game/data/SpreadsheetDataManager.h"

void AreaProgressManager::Awake() { Initialize(RadishManager::PlayStage()); }

void AreaProgressManager::Initialize(int stage) {
    auto avatars = SpreadsheetDataManager::Instance()->GetBaseDataList<AvatarData>(Const::AvatarDataSheet);
    const int count = static_cast<int>(nodeArray.size());
    // An empty row leaves here, before count serves as a divisor.
    if (count == 0) return;
    // Integer division drops the position within the block: with ten markers, stage 20 gives (19 /
    // 10) * 10 + 1 = 11, while stage 21 gives 21.
    const int first = ((stage - 1) / count) * count + 1;
    for (int i = 0; i < count; ++i) {
        const int nodeStage = first + i;
        const bool hasReward = std::any_of(avatars.begin(), avatars.end(), [nodeStage](const auto& a) {
            return a->AcquisitionCondition() == AcquisitionCondition::StageClear && a->value == nodeStage;
        });
        nodeArray[static_cast<size_t>(i)]->Initialize(nodeStage, nodeStage < stage, nodeStage == stage,
                                                      hasReward);
    }
}

RADISH_COMPONENT(AreaProgressManager, engine::Component) {
    t.Field("nodeArray", &AreaProgressManager::nodeArray);
}
