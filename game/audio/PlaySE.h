#pragma once
// Plays the effects of `seInfoArray` each time the component becomes enabled, each on its own
// schedule (see SEInfo). The schedules run on this component: disabling or destroying it ends
// them.
#include <vector>

#include "engine/core/Component.h"
#include "game/audio/SEInfo.h"

class PlaySE : public engine::Component {
public:
    std::vector<SEInfo> seInfoArray;

    void OnEnable() override;
    void OnDestroy() override;

private:
    void Schedule(const SEInfo& info);
    static void PlayOnce(const SEInfo& info);

    bool isDestroyed = false;
};
